/*
 * Sorts file names into the type keys of the recommendation table by their suffix, and gives the
 * raw suffix.
 */
#include "features/home/recapps/rec_app_file_type.h"

#include <QList>
#include <QStringList>

namespace recapps {

QString fileType(const QString& fileName)
{
    static const QList<std::pair<QStringList, QString>> types = {
        {{"narv", "doc", "docx"}, "narv"}, {{"qvw", "ppt", "pptx"}, "qvw"},
        {{"ux", "xls", "xlsx"}, "ux"},     {{"pdf"}, "pdf"},
        {{"png", "jpg", "jpeg"}, "photo"},
    };
    const qsizetype dot = fileName.lastIndexOf('.');
    // "Report.DOCX" gives "docx" and so "narv"; a name without a dot, or ending in one, has no
    // suffix and no type.
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    for (const auto& [suffixes, type] : types) {
        if (!suffix.isEmpty() && suffixes.contains(suffix))
            return type;
    }
    return {};
}

QString fileFormat(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    // The case stays as written: "a.PDF" gives "PDF".
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

} // namespace recapps
