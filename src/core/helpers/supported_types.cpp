#include "core/helpers/supported_types.h"

#include "core/helpers/cloud_module_settings.h"

#include <QFileInfo>

namespace CloudModuleHlp {
namespace {

QStringList readSupportedTypes(const QString& key, const QString& builtIn)
{
    const QString stored = readCloudSettingPath("usercenter/allsupporttype/" + key);
    return (stored.isEmpty() ? builtIn : stored).split(';');
}

} // namespace

QStringList supportTypesNarv()
{
    static const QStringList types = readSupportedTypes(
        "narvopen", "narv;narvt;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;narvs;narvo;pdoc;hdoc;dotx;dotm;"
                    "uot;uott");
    return types;
}

QStringList supportTypesUx()
{
    static const QStringList types = readSupportedTypes(
        "uxopen", "ux;uxt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xls;xlt;xla;xlw;odc;uxdc;txt;xml;uxo;pxls;hxls;htm;"
                  "html;mht;mhtml;dbf;uof;prn;csv;uxs;mdb;accdb;dqy;dbc;udl;dsn;odc;db;slk;uxx;xlk;dif;uos;uost");
    return types;
}

QStringList supportTypesQvw()
{
    static const QStringList types = readSupportedTypes(
        "qvwopen", "qvd;qvdt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;qvds;qvdo;pppt;hppt;uop;uopt;xml");
    return types;
}

QStringList supportTypesPdf()
{
    static const QStringList types = readSupportedTypes("pdfopen", "pdf;epub;mobi");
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
    const QString stored = readCloudSettingPath("radarExcludeSuffixList");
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
