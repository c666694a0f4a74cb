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

QJsonValue toJson(const std::string& text)
{
    return utf8(text);
}

QJsonValue toJson(qint64 number)
{
    return number;
}

/// The members of an item's record, in the order of their names: the order of a QJsonObject's text, which the
/// record's written text keeps.
template <typename Write>
void forEachRecordMember(const narv::drel::CloudItem& item, Write write)
{
    write(u"cache", item.cache);
    write(u"ctime", qint64(item.ctime));
    write(u"filestate", qint64(item.fileState));
    write(u"fname", item.name);
    write(u"fsize", qint64(item.size));
    write(u"ftype", item.type);
    write(u"groupid", item.groupId);
    write(u"id", item.fileId);
    write(u"linkgroupid", item.linkGroupId);
    write(u"metaid", item.id);
    write(u"mtime", qint64(item.mtime));
    write(u"parentid", item.parentId);
    write(u"progress", qint64(item.progress));
    write(u"share_ctime", qint64(item.shareCTime));
    write(u"share_name", item.name);
    write(u"share_type", item.originType);
    write(u"taskId", item.taskId);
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
    forEachRecordMember(item, [&record](QStringView name, const auto& value) { record.insert(name, toJson(value)); });
}

void ShareFolderJsApi::cloudItemToJson(const narv::drel::CloudItem& item, JsonTextWriter& record)
{
    record.beginObject();
    forEachRecordMember(item, [&record](QStringView name, const auto& value) { record.member(name, value); });
    record.endObject();
}

void ShareFolderJsApi::appendSortedItems(const GetInfoListResult& result, JsonTextWriter& records)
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
    for (const narv::drel::CloudItem* item : items)
        cloudItemToJson(*item, records);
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
