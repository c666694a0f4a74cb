#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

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

/// Which names the folders of the backups go by: those of the translation in use, or the fixed ones that backups were
/// made under before, which the service still finds them by.
enum class Names { InUse, Fixed };

/// The folders above each source's backup, from the root of the person's cloud documents: the applications', the
/// radar's backups' and this computer's, "<user>-<computer>" in lower case.
QStringList backupRoot(Names names = Names::InUse);
/// The folder of a source's backup in that root; empty for a source without one.
QString backupFolderName(int source, Names names = Names::InUse);
/// "<user>-<computer>", in the letters that the system gives them.
QString deviceName();

} // namespace qzr::radar
