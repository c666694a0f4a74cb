#pragma once

#include "platform/runtime/local_search_engine.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QStandardItem>

/// The result records of the mini search's lists, made from what the service and the local engine answer.
namespace SearchRecords {

/// "1023 B", "1.00KB", "1.50MB", "2.00GB".
QString sizeText(qint64 bytes);
/// Local time, "yyyy-MM-dd hh:mm".
QString timeText(const QDateTime& time);
/// The KindRole of a cloud item's type text.
int kindOf(const QString& type);
/// The label shown in place of a location, or empty.
QString cloudLocationLabel(const QString& location);
QString localLocationLabel(const QString& folder);

/// A cloud document, or a content hit with its snippets.
QStandardItem* cloudRecord(const CloudDocSearchItem& item, bool contentHit);
QStandardItem* groupRecord(const narv::drel::CompanyGroupItem& group);
/// \a folder ends with a separator.
QStandardItem* localRecord(const KSearchResultInfo& hit, const QString& folder);

} // namespace SearchRecords
