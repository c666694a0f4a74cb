#pragma once

#include <QSet>
#include <QStringList>

/// What the radar page knows of its sources' folders and of the files that count in them. Any thread may ask.
namespace radar {

/// Documents, lower case, without the point.
const QSet<QString>& documentSuffixes();
/// Documents and pictures.
const QSet<QString>& documentAndPictureSuffixes();
/// The suffixes whose files a source's backup counts: documents for WeChat, documents and pictures for the others.
const QStringList& countedSuffixes(int type);

/// Read once: whether the person may move the QQ and the WeChat radars' folders.
bool isQQFolderSelectable();
bool isWechatFolderSelectable();
/// The QQ receive root that the radar watches: the person's choice while they may make one, else the default.
QString qqRoot();
/// The browser's downloads; the home folder's "Downloads" where the desktop names none.
QString downloadFolder();

/// Names the files of a source's list as the person knows them: by their whole name, and a file that lies in a folder
/// on the desktop by where it lies there, such as "Reports/plan.pdf". Made once for a list; any thread may use one.
class ShownNames
{
public:
    explicit ShownNames(int type);

    QString of(const QString& path, const QString& fileName) const;

private:
    /// The desktop's folder with a closing separator; empty for the other sources.
    QString m_desktop;
};

} // namespace radar
