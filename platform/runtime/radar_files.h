#pragma once

#include <QSet>
#include <QString>

/// Which files the file radar lists from each of its sources, for the add-on and the service alike: what the radar
/// shows of a source is what its backup takes.
namespace qzr::radar {

/// The sources, as both sides number them.
enum Source : int { QQ = 1, Wechat = 2, Downloads = 3, Desktop = 4, Documents = 6 };

/// Documents, lower case, without the point.
const QSet<QString>& documentSuffixes();
/// Documents and pictures.
const QSet<QString>& documentAndPictureSuffixes();

/// Whether the radar lists a file of that suffix from that source: documents from WeChat, documents and pictures from
/// QQ, the downloads and the documents folder, files of any kind from the desktop; never a file still being written
/// (a suffix with "tmp" in it). Any case.
bool isListedSuffix(int source, const QString& suffix);

} // namespace qzr::radar
