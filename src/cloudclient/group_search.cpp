#include "cloudclient/group_search.h"

#include "platform/runtime/json_helper.h"

#include <QCborArray>
#include <QCborMap>

namespace {

constexpr int kNoUsableReply = 3;

std::string id(const QCborValue& value)
{
    return value.isString() ? value.toString().toStdString() : std::to_string(value.toInteger());
}

std::string text(const QCborValue& value)
{
    return value.toString().toStdString();
}

narv::drel::CompanyGroupItem parseGroup(const QCborValue& object)
{
    narv::drel::CompanyGroupItem group;
    group.corpId = id(object["corpid"]);
    group.companyName = text(object["company_name"]);
    group.groupId = id(object["id"]);
    group.groupName = text(object["name"]);
    group.groupType = text(object["type"]);
    group.isDefault = object["default"].toBool();
    group.defaultType = text(object["default_type"]);
    group.ctime = object["ctime"].toInteger();
    group.mtime = object["mtime"].toInteger();
    group.userRole = text(object["user_role"]);
    group.memberCount = object["member_count"].toInteger();
    if (const QCborValue creator = object["creator"]; creator.isMap()) {
        group.creatorId = id(creator["id"]);
        group.creatorName = text(creator["name"]);
        group.creatorAvatar = text(creator["avatar"]);
        group.creatorCorpId = id(creator["corpid"]);
    }
    return group;
}

} // namespace

narv::drel::CompanyGroupSearchResult parseGroupSearch(const QString& json)
{
    // Read as CBOR, since a QJsonValue would round a long id to a double.
    const QCborValue reply = QCborMap::fromJsonObject(JsonHelper::convertStringToQJson(json));
    narv::drel::CompanyGroupSearchResult result;
    if (reply.toMap().isEmpty())
        result.state = kNoUsableReply;
    result.total = reply["total"].toInteger();
    const QCborArray groups = reply["groups"].toArray();
    for (const QCborValue& group : groups) {
        if (group.isMap())
            result.groups.push_back(parseGroup(group));
    }
    return result;
}
