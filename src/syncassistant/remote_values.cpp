#include "syncassistant/remote_values.h"

#include <QJsonArray>
#include <QJsonObject>

namespace narvbox {

QJsonValue remoteValueToJson(const KVltcombValuePtr& value)
{
    if (!value)
        return QJsonValue::Null;
    switch (value->kind) {
    case KVltcombValue::Kind::Boolean:
        return value->boolean;
    case KVltcombValue::Kind::Number:
        return value->number;
    case KVltcombValue::Kind::Text:
        return value->text;
    case KVltcombValue::Kind::Object: {
        QJsonObject object;
        for (auto member = value->object.cbegin(); member != value->object.cend(); ++member) {
            if (member.value())
                object.insert(member.key(), remoteValueToJson(member.value()));
        }
        return object;
    }
    case KVltcombValue::Kind::Array: {
        QJsonArray array;
        for (const KVltcombValuePtr& element : value->array) {
            if (element)
                array.append(remoteValueToJson(element));
        }
        return array;
    }
    default:
        return QJsonValue::Null;
    }
}

} // namespace narvbox
