// What the service pushes of the radar's folders, on the real socket: files added (each by the Base64 of its path,
// with its source), files and folders gone (the Base64 of "source|kind|path", where the path may hold the separator)
// and files renamed ("Base64 of the new path|Base64 of the old path|source"), as the radar page's lists and the
// desktop's known files read them. Whatever a push holds, nothing breaks; and whatever a file is called, the lists
// follow what the service says of it.
//
// The input is a push: its first byte picks the command, and each line an entry, with its value after a tab. Its lines
// are also the names of files in the downloads folder that arrive, are renamed and go.

#include "core/helpers/radar_folders.h"
#include "features/radar/file_detection.h"
#include "features/radar/radar_dir_scanner.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/radar_fixture.h"
#include "features/radar/refresh_model.h"
#include "fuzz/fuzz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace narvbox::NarvBoxHelper;

constexpr int kDownloads = WebDownloadRadar;
const int kSources[] = {TencentRadar, WechatRadar, WebDownloadRadar, DesktopRadar, DocumentsRadar};

const QStringList kCommands = {"RadarFileAdd",
                               "RadarFileDelete",
                               "RadarFileModify",
                               "GetRadarBlackListMsg",
                               "GetBackupResult",
                               "DesktopSyncStateChanged",
                               "DesktopSyncStateChangedByMaual"};

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

class Radar
{
public:
    Radar()
        : m_downloads(test::emptyDownloads())
    {
        for (const char* name : {"a|b.pdf", "预算报告.docx", "ภาษาไทย.xlsx", "e\u0301cole.txt", "مرحبا.pdf"})
            test::writeFile(m_downloads + '/' + QString::fromUtf8(name));
        for (const int source : {WebDownloadRadar, DesktopRadar})
            RefreshModel::setFileModel(source, new RadarFileListViewModel(&m_models));
        NarvBoxFileDetection::instance();
        fuzz::check(m_page.scansInstalled(3), "the radar's first scans are in");
    }

    /// Pushes \a entries as the service does, and waits until the lists have heard of them.
    void push(const QString& command, const QMap<QString, QString>& entries)
    {
        QMap<QString, QString> message = entries;
        message.insert("commandline", command);
        m_page.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, message);
        NarvBoxFileDetection::instance()->onFileDeleteAction();
        // A folder that changed is listed anew, which a later push must not overtake.
        fuzz::check(test::waitFor([&] {
                        return std::ranges::none_of(kSources,
                                                    [&](int source) { return m_page.radar.isScanPending(source); });
                    }),
                    "a scan of the radar's folders ends");
    }

    /// A file of that name arrives, is renamed and goes.
    void follow(QString name)
    {
        name.replace('/', '_').replace(QChar(0), '_');
        if (name.isEmpty() || name == "." || name == ".." || name.toUtf8().size() > 200)
            return;
        const QString path = m_downloads + '/' + name;
        if (QFileInfo::exists(path) || !QFile(path).open(QIODevice::WriteOnly))
            return;
        const bool listed = !KRadarDirScanner::isFilteredSuffix(kDownloads, QFileInfo(path).suffix());

        push("RadarFileAdd", {{base64(path), QString::number(kDownloads)}});
        check(path, listed, "an arrived file is listed once");

        const QString renamed = m_downloads + "/renamed " + name;
        if (!QFile::rename(path, renamed)) {
            QFile::remove(path);
            return;
        }
        push("RadarFileModify",
             {{base64(renamed) + '|' + base64(path) + '|' + QString::number(kDownloads), QString::number(kDownloads)}});
        check(renamed, listed, "a renamed file is listed once, by its new name");
        check(path, false, "a renamed file is listed by its new name only");

        QFile::remove(renamed);
        push("RadarFileDelete", {{base64(QStringLiteral("%1|2|%2").arg(QString::number(kDownloads), renamed)),
                                  QString::number(kDownloads)}});
        check(renamed, false, "a file that went is listed no more");
    }

private:
    void check(const QString& path, bool listed, const char* rule)
    {
        const auto count = std::ranges::count_if(m_page.radar.listForSource(kDownloads),
                                                 [&](const NarvBoxRadarFileInfo& file) { return file.path == path; });
        fuzz::check(count == (listed ? 1 : 0), rule, path);
        NarvBoxFileDetection::FileList known;
        NarvBoxFileDetection::instance()->findNode(kDownloads, known);
        fuzz::check(std::ranges::count_if(known, [&](const DetectionFileInfo& file) { return file.filePath == path; })
                        <= 1,
                    "the radar knows a file once", path);
    }

    const QString m_downloads;
    QObject m_models;
    test::RadarPage m_page;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp(fuzz::Application::Widgets);
    static Radar* radar = new Radar;
    if (size == 0)
        return 0;
    const QStringList lines = fuzz::text(data + 1, size - 1).split('\n');
    QMap<QString, QString> entries;
    for (const QString& line : lines)
        entries.insert(line.section('\t', 0, 0), line.section('\t', 1));
    radar->push(kCommands[data[0] % kCommands.size()], entries);
    for (const QString& line : lines.mid(0, 3))
        radar->follow(line);
    return 0;
}
