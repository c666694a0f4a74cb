#include "features/folders/sharefolder/share_folder_js_api.h"

#include "cloudclient/cloud_file_proxy.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "features/folders/folder_page_facts.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

/// Folders, then files, then anything else.
int kindRank(const std::string& type)
{
    if (type == "folder")
        return 0;
    if (type == "file")
        return 1;
    return 2;
}

} // namespace

ShareFolderJsApi::ShareFolderJsApi(KxWebViewJsApiRunner* runner, ShareFolderWidget* widget)
    : KxCommonJsApi(runner)
    , m_shareFolderWidget(widget)
{
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &ShareFolderJsApi::onVipInfoChange);
    const KCloudFileProxy* files = KCloudFileProxy::instance();
    connect(files, &KCloudFileProxy::sigInviteShareFinished, this, &ShareFolderJsApi::onNotifyInviteShareFinished);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderRemoveItem, this,
            &ShareFolderJsApi::onNotifyShareFolderRemoveItem);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderLinkGroupRemoved, this,
            &ShareFolderJsApi::onNotifyShareFolderLinkGroupRemoved);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderTransferProgress, this,
            &ShareFolderJsApi::onNotifyShareFolderTransferProgress);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderCreateItem, this,
            &ShareFolderJsApi::onNotifyShareFolderCreateItem);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderPropertyChange, this,
            &ShareFolderJsApi::onNotifyShareFolderPropertyChange);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderCreateLinkFolderList, this,
            &ShareFolderJsApi::onNotifyShareFolderCreateLinkFolderList);
}

void ShareFolderJsApi::pushEvent(const QString& name, const QJsonObject& payload)
{
    callbackToJS(name, QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

void ShareFolderJsApi::notifyDeepLinkOptions(const QStringList& options)
{
    if (!options.isEmpty())
        onNotifyDeepLinkOptionList(options);
}

void ShareFolderJsApi::cloudItemToJson(const narv::drel::CloudItem& item, QJsonObject& record)
{
    record.insert(QStringLiteral("share_type"), utf8(item.originType));
    record.insert(QStringLiteral("share_name"), utf8(item.name));
    record.insert(QStringLiteral("share_ctime"), qint64(item.shareCTime));
    record.insert(QStringLiteral("cache"), utf8(item.cache));
    record.insert(QStringLiteral("metaid"), utf8(item.id));
    record.insert(QStringLiteral("id"), utf8(item.fileId));
    record.insert(QStringLiteral("groupid"), utf8(item.groupId));
    record.insert(QStringLiteral("parentid"), utf8(item.parentId));
    record.insert(QStringLiteral("ftype"), utf8(item.type));
    record.insert(QStringLiteral("fname"), utf8(item.name));
    record.insert(QStringLiteral("fsize"), qint64(item.size));
    record.insert(QStringLiteral("ctime"), qint64(item.ctime));
    record.insert(QStringLiteral("mtime"), qint64(item.mtime));
    record.insert(QStringLiteral("linkgroupid"), utf8(item.linkGroupId));
    record.insert(QStringLiteral("filestate"), int(item.fileState));
    record.insert(QStringLiteral("progress"), int(item.progress));
    record.insert(QStringLiteral("taskId"), utf8(item.taskId));
}

void ShareFolderJsApi::appendSortedItems(const GetInfoListResult& result, QJsonArray& records)
{
    // Listings can be long: the items are ordered by reference, not copied.
    std::vector<const narv::drel::CloudItem*> items;
    items.reserve(result.items.size());
    for (const narv::drel::CloudItem& item : result.items)
        items.push_back(&item);
    std::ranges::stable_sort(items, [](const narv::drel::CloudItem* a, const narv::drel::CloudItem* b) {
        const int rankA = kindRank(a->type);
        const int rankB = kindRank(b->type);
        return rankA != rankB ? rankA < rankB : a->mtime > b->mtime;
    });
    for (const narv::drel::CloudItem* item : items) {
        QJsonObject record;
        cloudItemToJson(*item, record);
        records.append(record);
    }
}

void ShareFolderJsApi::appendGroupLinks(const std::vector<GroupLinkInfo>& links, QJsonArray& records)
{
    for (const GroupLinkInfo& link : links) {
        if (link.type != "group")
            continue;
        const QJsonObject creator{{"id", utf8(link.creator.id)},
                                  {"name", utf8(link.creator.name)},
                                  {"avatar", utf8(link.creator.avatar)},
                                  {"corpid", utf8(link.creator.corpId)}};
        const QJsonObject file{{"metaid", utf8(link.id)},
                               {"id", utf8(link.fileId)},
                               {"groupid", utf8(link.groupId)},
                               {"ftype", ""},
                               {"fname", utf8(link.fileName)},
                               {"fsize", qint64(link.fileSize)},
                               {"ctime", qint64(link.ctime)},
                               {"mtime", qint64(link.mtime)},
                               {"linkgroupid", utf8(link.linkGroupId)}};
        records.append(QJsonObject{{"share_type", utf8(link.type)},
                                   {"share_name", utf8(link.name)},
                                   {"share_ctime", qint64(link.ctime)},
                                   {"cache", utf8(link.cache)},
                                   {"share_creator", creator},
                                   {"file", file}});
    }
}

void ShareFolderJsApi::appendLinkFolders(const std::vector<FolderLinkInfo>& folders, QJsonArray& records)
{
    for (const FolderLinkInfo& folder : folders) {
        const narv::drel::CloudItem& item = folder.item;
        if (item.originType != "linkfolder")
            continue;
        const QJsonObject creator{{"id", utf8(item.creator)}, {"name", ""}, {"avatar", ""}, {"corpid", ""}};
        const QJsonObject file{
            {"metaid", utf8(item.id)},     {"id", utf8(item.fileId)},     {"groupid", utf8(item.groupId)},
            {"ftype", utf8(item.type)},    {"fname", utf8(item.name)},    {"fsize", qint64(item.size)},
            {"ctime", qint64(item.ctime)}, {"mtime", qint64(item.mtime)}, {"linkgroupid", utf8(item.linkGroupId)}};
        records.append(QJsonObject{{"share_type", utf8(item.originType)},
                                   {"share_name", utf8(item.name)},
                                   {"share_ctime", qint64(item.ctime)},
                                   {"cache", utf8(item.cache)},
                                   {"share_creator", creator},
                                   {"file", file}});
    }
}

QString ShareFolderJsApi::mapValue(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto entry = map.find(key);
    return entry == map.end() ? QString() : utf8(entry->second);
}

QString ShareFolderJsApi::defaultNewFileName(int fileType)
{
    switch (fileType) {
    case 0x10001:
        return tr("Unnamed File") + ".pom";
    case 0x10002:
        return tr("Unnamed File") + ".pof";
    case 0x10003:
        return tr("NewNarv") + ".docx";
    case 0x10004:
        return tr("NewUx") + ".xlsx";
    case 0x10005:
        return tr("NewQvw") + ".pptx";
    default:
        return tr("Unnamed File");
    }
}

void ShareFolderJsApi::toUtf8List(const QStringList& texts, std::vector<std::string>& utf8)
{
    utf8.clear();
    for (const QString& text : texts)
        utf8.push_back(text.toStdString());
}

void ShareFolderJsApi::showPayGuideWindow(const QString& payGuideType)
{
    genericRequest("showPayGuideWindow", {{"payGuideType", payGuideType}, {"source", "narvbox_rclick"}}).send();
}

void ShareFolderJsApi::onVipInfoChange(const QMap<QString, QString>& info)
{
    if (const QString text = folderpage::vipInfoEventText(info); !text.isEmpty())
        callbackToJS("onVipInfoChange", text);
}

void ShareFolderJsApi::getElidedText(KxWebViewJSContext& context)
{
    folderpage::answerElidedText(this, context);
}

void ShareFolderJsApi::getCurrentTime(KxWebViewJSContext& context)
{
    folderpage::answerCurrentTime(this, context);
}

void ShareFolderJsApi::getUserTypeList(KxWebViewJSContext& context)
{
    folderpage::answerUserTypeList(this, context);
}
