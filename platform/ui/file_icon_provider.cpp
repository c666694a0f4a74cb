/*
 * Finds a file's kind from its suffix, through a fixed table first and the MIME database second,
 * and then finds the kind's icon, in the loaded icon theme first and the skin second. Kinds
 * learned from the MIME database are remembered for each suffix.
 */
#include "platform/ui/file_icon_provider.h"

#include "platform/ui/draw_helper.h"

#include <QDir>
#include <QMimeDatabase>

namespace {

// Each row holds a kind and its suffixes, parted by single blanks. Write suffixes in lower case,
// since lookups lower theirs first. The kind also forms the icon's name, so a new one needs an
// icon in the skin.
constexpr std::pair<const char*, const char*> kindSuffixes[] = {
    {"narv", "word narv narvt doc docx dot rtf docm dotm wdoc dotx odt"},
    {"ux", "excel csv dbf dif ux uxt xls xlsx xlsm xlsb xlam xltx xltm xlt xla xlw uxdc prn wxls ods odc"},
    {"qvw", "qvd qvdt pptx ppt pptm ppsx pps ppsm potx pot potm wpd wppt odp"},
    {"pdf", "pdf"},
    {"flow", "pom vsd vsdx"},
    {"mind", "pof xmind pos"},
    {"note", "narvnote"},
    {"form", "form"},
    {"txt", "txt text"},
    {"pic", "png jpg jpeg bmp tga tif tiff psd ico heic gif webp"},
    {"svg", "svg ps eps ai wmf emf"},
    {"htm", "html htm mht mhtml"},
    {"xml", "xml"},
    {"url", "url webloc"},
    {"zip", "zip rar 7z gz deb rpm"},
    {"video", "avi mp4 mkv wmv mov rm rmvb mpg m4v flv vob h264 3gp swf"},
    {"audio", "wav mp3 mpa m4a aif ogg ape wma mid"},
    {"ttf", "ttf otf ttc"},
    {"msi", "exe msi dmg apk"},
    {"ebook", "epub mobi"},
    {"h5", "h5"},
    {"otl", "otl motl"},
    {"dbt", "dbt"},
    {"narvsc", "narvsc"},
    {"ofd", "ofd"},
    {"uof", "uof"},
};

QString kindOfMimeType(const QString& suffix)
{
    static const QHash<QString, QString> kinds = {
        {"text-x-generic", "txt"},    {"text-x-script", "txt"},     {"image-x-generic", "pic"},
        {"audio-x-generic", "audio"}, {"video-x-generic", "video"}, {"package-x-generic", "zip"},
        {"font-x-generic", "ttf"},
    };
    // Only the made-up name is matched, so no such file need exist. For "flac" the generic icon is
    // "audio-x-generic", which gives "audio"; a type outside the table gives "other", so the
    // result is never empty.
    const QMimeType type = QMimeDatabase().mimeTypeForFile("file." + suffix, QMimeDatabase::MatchExtension);
    return kinds.value(type.genericIconName(), "other");
}

} // namespace

KFileIconProvider* KFileIconProvider::instance()
{
    // Never destroyed: pixmaps must not outlive the application object in a destructor.
    static auto* provider = new KFileIconProvider;
    return provider;
}

QString KFileIconProvider::kindOfSuffix(const QString& suffix)
{
    static const auto kinds = [] {
        QHash<QString, QString> result;
        for (const auto& [kind, suffixes] : kindSuffixes) {
            for (const QString& each : QString(suffixes).split(' '))
                result.insert(each, kind);
        }
        return result;
    }();
    return kinds.value(suffix.toLower());
}

QString KFileIconProvider::iconName(const QString& kind)
{
    return "filetypeicon_" + kind;
}

void KFileIconProvider::initIconItems(const QString& folder)
{
    // Clearing first means that an empty folder brings back the skin's icons, and that nothing of
    // an earlier theme remains.
    m_themeIcons.clear();
    if (folder.isEmpty())
        return;
    // The entries come sorted by name and a later one replaces an earlier, so "pdf.svg" wins over
    // "pdf.png". A picture that cannot be read is left out, and its kind keeps the skin's icon.
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.png", "*.svg"}, QDir::Files)) {
        // An icon made from an SVG file would report no sizes, which callers read as "no icon".
        if (const QPixmap picture = QIcon(file.filePath()).pixmap(256); !picture.isNull())
            m_themeIcons.insert(file.completeBaseName(), picture);
    }
}

QIcon KFileIconProvider::iconOfKind(const QString& kind) const
{
    const auto themed = m_themeIcons.constFind(kind);
    return themed != m_themeIcons.cend() ? *themed : KDrawHelper::loadIcon(iconName(kind));
}

QIcon KFileIconProvider::icon(const QFileInfo& file)
{
    // Folders are tested before the suffix, or a folder named "old.pdf" would get the icon of a
    // PDF file.
    if (file.isDir())
        return iconOfKind("folder");
    const QString suffix = file.suffix().toLower();
    if (const QString kind = kindOfSuffix(suffix); !kind.isEmpty())
        return iconOfKind(kind);
    // An empty entry means that the suffix has not been looked up yet. Files without a suffix
    // share one entry.
    QString& kind = m_mimeKinds[suffix];
    if (kind.isEmpty())
        kind = kindOfMimeType(suffix);
    return iconOfKind(kind);
}
