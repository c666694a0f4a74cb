#pragma once

#include <QString>

namespace narvbox::NarvBoxHelper {

/// Hands a cloud file to the page, program or link handler for its kind; false when that could not be done, of which
/// the person is not told. \a historyId and \a fileVersion select an older version, \a openOnline asks for the online
/// view of an ordinary document, and \a from is the caller's source tag.
bool openCloudFile(const QString& fileName, const QString& fileId, const QString& groupId,
                   const QString& historyId = {}, const QString& fileVersion = {}, bool openOnline = false,
                   const QString& from = {});

bool openOnlineDocInCloudDocsPage(const QString& fileId);

} // namespace narvbox::NarvBoxHelper
