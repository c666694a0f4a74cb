/*
 * Turns a value of the remote configuration into Qt's JSON types by recursion: the value function
 * picks the JSON type from the kind and hands objects and arrays to the other two, which call it
 * again for what these hold.
 */
#include "core/settings/remote_json.h"

namespace narvbox {

QJsonValue vltcombValueToJson(const KVltcombValue& value)
{
    switch (value.kind) {
    case KVltcombValue::Kind::Boolean:
        return value.boolean;
    case KVltcombValue::Kind::Number:
        return value.number;
    case KVltcombValue::Kind::Text:
        return value.text;
    case KVltcombValue::Kind::Object: {
        QJsonObject object;
        vltcombObjectToJson(value.object, object);
        return object;
    }
    case KVltcombValue::Kind::Array: {
        QJsonArray array;
        vltcombArrayToJson(value.array, array);
        return array;
    }
    case KVltcombValue::Kind::Null:
        break;
    }
    return QJsonValue::Null;
}

void vltcombArrayToJson(const QList<KVltcombValuePtr>& elements, QJsonArray& out)
{
    // Skipping shortens the array: 1, a null pointer and 3 become [1, 3], whereas an element of
    // kind Null keeps its place as a JSON null.
    for (const KVltcombValuePtr& element : elements) {
        if (element)
            out.append(vltcombValueToJson(*element));
    }
}

void vltcombObjectToJson(const KVltcombItems& members, QJsonObject& out)
{
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (*member)
            out.insert(member.key(), vltcombValueToJson(**member));
    }
}

} // namespace narvbox
