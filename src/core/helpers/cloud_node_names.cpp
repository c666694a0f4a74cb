#include "core/helpers/cloud_node_names.h"

#include "core/settings/recent_files.h"
#include "platform/runtime/cloud_nodes.h"
#include "platform/runtime/product.h"
#include "platform/runtime/translators.h"

namespace CloudModuleHlp {
namespace {

constexpr int kDeviceNode = 104;
constexpr int kRoamingNode = 105;

QString translated(const char* source)
{
    return qzr::kCachedTr("drel", source);
}

} // namespace

QString cloudNodeName(int type)
{
    if (type == kRoamingNode)
        return roamingFolderName();
    if (type == kDeviceNode && qzr::kcmc::support("CloudNodeTranslation")
        && qzr::kcmc::value("DrelSettings", "ContentType") == "xa")
        return translated(QT_TRANSLATE_NOOP("drel", "Auto Uploaded"));
    return qzr::cloudnodes::name(type);
}

QString cloudNodeNameChinese(int type)
{
    return type == kRoamingNode ? roamingFolderName() : qzr::cloudnodes::fixedName(type);
}

QString computeRoamingFolderName()
{
    static const bool automaticBackup = qzr::kcmc::value("AutoBackup", "SyncStrategy") == "xa";
    const QString defaultName = automaticBackup ? "Automatic Backup Synchronization" : cloudSyncText();
    const QString stored = narvbox::settings::roamingFolderName.withDefault(defaultName.toUtf8().toBase64()).value();
    const QString name = QString::fromUtf8(QByteArray::fromBase64(stored.toUtf8()));
    return name.isEmpty() ? cloudSyncText() : name;
}

QString roamingFolderName()
{
    static const QString name = computeRoamingFolderName();
    return name;
}

QString cloudSyncText()
{
    static const QString text = translated(QT_TRANSLATE_NOOP("drel", "Cloud Sync"));
    return text;
}

} // namespace CloudModuleHlp
