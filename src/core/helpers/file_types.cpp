#include "core/helpers/file_types.h"

#include "core/settings/file_types.h"
#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/draw_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>

namespace narvbox::NarvBoxHelper {
namespace {

constexpr char kPresentationSuffixes[] = "qvd;qvdt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;qvds";

using KindBySuffix = QHash<QString, QString>;

/// From rows of a kind and its suffixes. A suffix that stands in several rows belongs to the first.
KindBySuffix suffixTable(std::initializer_list<std::pair<QString, QString>> rows)
{
    KindBySuffix table;
    for (const auto& [kind, suffixes] : rows) {
        for (const QString& suffix : suffixes.split(';'))
            table.insert(suffix, table.value(suffix, kind));
    }
    return table;
}

} // namespace

QString officeAppKeyFromPath(const QString& path)
{
    static const KindBySuffix applications = suffixTable({
        {"narv", "narv;narvt;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;narvs"},
        {"qvw", kPresentationSuffixes},
        {"ux",
         "ux;uxt;uxx;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xlt;xla;xlw;xlk;odc;uxdc;dbf;prn;csv;uxs;mdb;accdb;dqy;dbc;"
         "udl;dsn;db;dif;log;slk"},
        {"pdf", "pdf"},
    });
    return applications.value(QFileInfo(path).suffix().toLower());
}

QString pictureViewerPath()
{
    const QString name = qzr::kcmc::value("Programs", "PictureViewer");
    return name.isEmpty() ? qzr::dirs::launchExePath() : QDir(qzr::dirs::launchPath()).filePath(name);
}

bool isPictureViewerFormat(const QString& suffix)
{
    if (suffix.isEmpty() || !QFileInfo::exists(pictureViewerPath()))
        return false;
    const auto& setting = settings::pictureViewerFormats;
    const QString stored = setting.value();
    const QString formats = stored.isEmpty() ? setting.defaultValue() : stored;
    return formats.split(';').contains(suffix.startsWith('.') ? suffix : '.' + suffix, Qt::CaseInsensitive);
}

QString fileIconType(const QString& suffix)
{
    static const KindBySuffix documents = suffixTable({
        {"narv", "narv;narvt;doc;docx;dot;docm"},
        {"qvw", kPresentationSuffixes},
        {"ux", "ux;uxt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xlt;xla;xlw;csv;uxs"},
        {"pdf", "pdf"},
    });
    static const KindBySuffix lowerCaseOnly = {
        {"txt", "txt"}, {"pof", "mind"}, {"pom", "flow"}, {"form", "form"}, {"ofd", "ofd"}};
    static const KindBySuffix archives = suffixTable({{"zip", "7z;zip;rar"}});

    if (const QString type = documents.value(suffix.toLower(), lowerCaseOnly.value(suffix)); !type.isEmpty())
        return type;
    return isPictureViewerFormat(suffix) ? QStringLiteral("pic") : archives.value(suffix.toLower());
}

QIcon fileTypeIconFromSuffix(const QFileInfo& file)
{
    const QString type = fileIconType(file.suffix());
    return type.isEmpty() ? KDrawHelper::loadIcon(file) : KDrawHelper::loadFileIconByType(type);
}

} // namespace narvbox::NarvBoxHelper
