/*
 * Maps a node type to a folder name through one constant table that both lookups share. One lookup
 * prefers the translation and falls back on the fixed name, while the other gives the fixed name
 * alone. Both return an empty string for a type that the table lacks, such as 12 or 105.
 */
#include "platform/runtime/cloud_nodes.h"

#include "platform/runtime/product.h"
#include "platform/runtime/translators.h"

#include <algorithm>

namespace qzr::cloudnodes {
namespace {

// One row of the table: a type with its translatable English text and its fixed name.
struct NodeName
{
    int type;
    /// Null for a name that is never translated.
    const char* source;
    // UTF-8 and set in every row, so it can stand in wherever a translation is not used.
    const char* fixed;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is.
// The text is the key of its translation, so changing even one letter here loses the translation
// until the catalogues follow. Two rows may share a text: types 0 and 16 are both "My Cloud" but
// differ in their fixed names.
constexpr NodeName kNodeNames[] = {
    {MyCloud, QT_TRANSLATE_NOOP("drel", "My Cloud"), "我的云文档"},
    {1, QT_TRANSLATE_NOOP("drel", "Cloud Team Document"), "团队文档"},
    {2, QT_TRANSLATE_NOOP("drel", "Roaming Document"), "漫游文档"},
    {3, QT_TRANSLATE_NOOP("drel", "Cloud Backup"), "云端备份"},
    {4, QT_TRANSLATE_NOOP("drel", "Auto Upload Document"), "自动上传文档"},
    {5, QT_TRANSLATE_NOOP("drel", "Share To Me"), "共享给我"},
    {6, QT_TRANSLATE_NOOP("drel", "Share With Me"), "与我共享"},
    {7, QT_TRANSLATE_NOOP("drel", "My Share"), "我的分享"},
    {8, QT_TRANSLATE_NOOP("drel", "Share Link"), "分享链接"},
    {9, QT_TRANSLATE_NOOP("drel", "Desktop Backup"), "桌面文档"},
    {10, QT_TRANSLATE_NOOP("drel", "WeChat Document Backup"), "微信文档"},
    {11, QT_TRANSLATE_NOOP("drel", "Tecent Document Backup"), "腾讯文档"},
    {Apps, QT_TRANSLATE_NOOP("drel", "App"), "应用"},
    {14, QT_TRANSLATE_NOOP("drel", "Backup Center"), "备份中心"},
    {15, QT_TRANSLATE_NOOP("drel", "Narv Cloud Disk"), "Narv网盘"},
    {16, QT_TRANSLATE_NOOP("drel", "My Cloud"), "Narv云文档"},
    {100, QT_TRANSLATE_NOOP("drel", "Personal Space"), "私人空间"},
    {101, QT_TRANSLATE_NOOP("drel", "Roaming Box"), "漫游箱"},
    {102, QT_TRANSLATE_NOOP("drel", "Document Roaming"), "文档漫游"},
    {103, QT_TRANSLATE_NOOP("drel", "My Drel Address"), "我收到的Drel地址"},
    {104, QT_TRANSLATE_NOOP("drel", "My Device"), "我的设备"},
    {106, QT_TRANSLATE_NOOP("drel", "Enterprise Document"), "企业文档"},
    {107, QT_TRANSLATE_NOOP("drel", "Desktop"), "桌面"},
    {108, nullptr, "我的企业文档"},
    {109, nullptr, "自动备份"},
    {110, QT_TRANSLATE_NOOP("drel", "Enterprise"), "企业"},
    {200, QT_TRANSLATE_NOOP("drel", "Cloud Document Introduction"), "云文档使用简介"},
    {300, QT_TRANSLATE_NOOP("drel", "My Document"), "我的文档"},
    {RadarBackups, QT_TRANSLATE_NOOP("drel", "Radar Backup"), "雷达备份"},
    {DesktopBackup, QT_TRANSLATE_NOOP("drel", "My Desktop"), "我的桌面"},
    {WechatReceived, QT_TRANSLATE_NOOP("drel", "WeChat Received Backup"), "微信接收"},
    {QQReceived, QT_TRANSLATE_NOOP("drel", "QQ Received Backup"), "QQ接收"},
    {DownloadsBackup, QT_TRANSLATE_NOOP("drel", "My Download Backup"), "我的下载"},
    {306, QT_TRANSLATE_NOOP("drel", "My Documents Backup"), "我的文稿"},
    {307, QT_TRANSLATE_NOOP("drel", "Unsynchronized files backup"), "未同步文件备份"},
    {308, QT_TRANSLATE_NOOP("drel", "My Cloud Photo"), "我的云图片"},
    {309, QT_TRANSLATE_NOOP("drel", "Narv Cloud"), "Narv网盘"},
    {310, QT_TRANSLATE_NOOP("drel", "Share Folder"), "共享文件夹"},
    {311, QT_TRANSLATE_NOOP("drel", "Documents Issued"), "发出的文件"},
    {312, QT_TRANSLATE_NOOP("drel", "Document Received"), "收到的文件"},
    {313, QT_TRANSLATE_NOOP("drel", "Secret Folder"), "私密文件夹"},
    {314, QT_TRANSLATE_NOOP("drel", "External Team"), "企业团队"},
};

const NodeName* findNode(int type)
{
    // A linear search by type, so rows may stand in any order; of two rows with the same type only
    // the first would be found.
    const auto* node = std::ranges::find(kNodeNames, type, &NodeName::type);
    return node == std::end(kNodeNames) ? nullptr : node;
}

} // namespace

QString name(int type)
{
    const NodeName* node = findNode(type);
    if (!node)
        return {};
    // Type 108 has no source and gets its fixed name whatever the configuration says. The null
    // check also keeps a null text from reaching the translator below.
    if (!node->source || !kcmc::support("CloudNodeTranslation"))
        return QString::fromUtf8(node->fixed);
    // The context must be the one that the table's texts are marked with, or no translation is
    // found.
    return kCachedTr("drel", node->source);
}

QString fixedName(int type)
{
    const NodeName* node = findNode(type);
    // Does not look at the configuration: type 0 gives "我的云文档" even where name() would translate
    // "My Cloud".
    return node ? QString::fromUtf8(node->fixed) : QString();
}

} // namespace qzr::cloudnodes
