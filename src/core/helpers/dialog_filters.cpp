#include "core/helpers/dialog_filters.h"

#include <QObject>

namespace narvbox::NarvBoxHelper {
namespace {

struct FormatGroup
{
    const char* description;
    const char* patterns;
    bool normal = false;
};

constexpr FormatGroup kFormatGroups[] = {
    {QT_TRANSLATE_NOOP("QObject", "NARV/Word Files"), "*.narv; *.narvt; *.doc; *.dot; *.docx; *.dotx; *.docm; *.dotm",
     true},
    {QT_TRANSLATE_NOOP("QObject", "UX/Excel Files"),
     "*.ux; *.uxt; *.xls; *.xlt; *.xlsx; *.xlsm; *.xltx; *.xltm; *.xlsb", true},
    {QT_TRANSLATE_NOOP("QObject", "QVW/PowerPoint Files"), "*.qvd; *.qvdt; *.ppt; *.pps; *.pot; *.pptx; *.ppsx; *.potx",
     true},
    {QT_TRANSLATE_NOOP("QObject", "Single Web Page Files"), "*.mht; *.mhtml"},
    {QT_TRANSLATE_NOOP("QObject", "Web Pages"), "*.htm; *.html"},
    {QT_TRANSLATE_NOOP("QObject", "Text Files"), "*.txt; *.csv; *.prn"},
    {QT_TRANSLATE_NOOP("QObject", "Pdf Files"), "*.pdf", true},
    {QT_TRANSLATE_NOOP("QObject", "Rtf Files"), "*.rtf"},
    {QT_TRANSLATE_NOOP("QObject", "XML Files"), "*.xml"},
    {QT_TRANSLATE_NOOP("QObject", "DBase Files"), "*.dbf"},
    {QT_TRANSLATE_NOOP("QObject", "DIF Files"), "*.dif"},
    {QT_TRANSLATE_NOOP("QObject", "All Data Sources"), "*.odc;*.udl;*.dsn;*.iqy;*.dqy;*.mdb;*.accdb;*.dbc"},
    {QT_TRANSLATE_NOOP("QObject", "Query Files"), "*.iqy; *.dqy"},
    {QT_TRANSLATE_NOOP("QObject", "Access Databases"), "*.mdb;*.accdb"},
};

QString filterEntry(const QString& description, const QString& patterns)
{
    return QStringLiteral("%1(%2)|%2").arg(description, patterns);
}

QString descriptionOfPattern(const QString& pattern)
{
    for (const FormatGroup& group : kFormatGroups) {
        if (QString(group.patterns).contains(pattern))
            return QObject::tr(group.description);
    }
    return {};
}

QString normalFilesEntry()
{
    QStringList descriptions;
    for (const FormatGroup& group : kFormatGroups) {
        if (group.normal)
            descriptions << QObject::tr(group.description);
    }
    return QStringLiteral("%1(%2)|%3").arg(QObject::tr("Normal Files"), descriptions.join(';'), normalFilesPatterns());
}

} // namespace

QString fileDialogFilter(const QString& suffix)
{
    if (!suffix.isEmpty())
        return filterEntry(descriptionOfPattern("*." + suffix), "*." + suffix);

    QStringList entries = {filterEntry(QObject::tr("All Files"), "*.*"), normalFilesEntry()};
    for (const FormatGroup& group : kFormatGroups)
        entries << filterEntry(QObject::tr(group.description), group.patterns);
    return entries.join('|');
}

QString fileDialogFilterIndex(const QString& filter, const QString& suffix)
{
    const QStringList entries = suffix.trimmed().isEmpty() ? QStringList() : filterDisplayEntries(filter);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].contains("*." + suffix))
            return QString::number(i + 1);
    }
    return QStringLiteral("1");
}

QStringList filterDisplayEntries(const QString& filterText)
{
    const QStringList fields = filterText.split('|');
    QStringList entries;
    for (int i = 0; i < fields.size(); i += 2)
        entries << fields[i];
    entries.removeAll("XXXX");
    return entries;
}

QString normalFilesPatterns()
{
    QStringList patterns;
    for (const FormatGroup& group : kFormatGroups) {
        if (group.normal)
            patterns << group.patterns;
    }
    return patterns.join(';');
}

} // namespace narvbox::NarvBoxHelper
