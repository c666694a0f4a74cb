#include "core/helpers/supported_types.h"

#include "core/settings/file_types.h"
#include "core/settings/radar.h"

#include <QFileInfo>

namespace CloudModuleHlp {
namespace {

using namespace narvbox::settings;

QStringList readSupportedTypes(const narvbox::Setting<QString>& setting)
{
    const QString stored = setting.value();
    return (stored.isEmpty() ? setting.defaultValue() : stored).split(';');
}

} // namespace

QStringList supportTypesNarv()
{
    static const QStringList types = readSupportedTypes(narvOpenSuffixes);
    return types;
}

QStringList supportTypesUx()
{
    static const QStringList types = readSupportedTypes(uxOpenSuffixes);
    return types;
}

QStringList supportTypesQvw()
{
    static const QStringList types = readSupportedTypes(qvwOpenSuffixes);
    return types;
}

QStringList supportTypesPdf()
{
    static const QStringList types = readSupportedTypes(pdfOpenSuffixes);
    return types;
}

QString appTypeForFile(const QString& suffix)
{
    static const std::pair<QString, QStringList> applications[] = {
        {"narv", supportTypesNarv()}, {"ux", supportTypesUx()}, {"qvw", supportTypesQvw()}, {"pdf", supportTypesPdf()}};
    for (const auto& [name, types] : applications) {
        if (types.contains(suffix, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

QStringList readRadarExcludeSuffixList()
{
    const QString stored = radarExcludeSuffixList.value();
    if (stored.isEmpty())
        return {"crdownload", "part", "dl", "cfg", "rdl", "bdl", "qbl", "qbm", "partial", "sgdownload", "bak", "lnk"};
    return QString::fromUtf8(QByteArray::fromBase64(stored.toUtf8())).split(';');
}

QStringList radarExcludeSuffixListCached()
{
    static const QStringList suffixes = readRadarExcludeSuffixList();
    return suffixes;
}

bool isRadarExcludedFile(const QFileInfo& file)
{
    return file.fileName().startsWith('.') || radarExcludeSuffixListCached().contains(file.suffix().toLower());
}

} // namespace CloudModuleHlp
