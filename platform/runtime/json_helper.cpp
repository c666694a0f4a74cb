#include "platform/runtime/json_helper.h"

#include <QJsonDocument>

#include <cmath>

namespace JsonHelper {
namespace {

/// Up to here a double holds every whole number.
constexpr double kExactLimit = 9007199254740992.0;

Json::Value numberToJsonValue(double number)
{
    if (std::abs(number) <= kExactLimit && number == std::trunc(number))
        return Json::Int64(number);
    return std::isfinite(number) ? Json::Value(number) : Json::Value();
}

Json::Value listToJsonValue(const QVariantList& list)
{
    Json::Value array(Json::arrayValue);
    for (const QVariant& element : list)
        array.append(variantToJsonValue(element));
    return array;
}

} // namespace

QJsonObject convertByteArrayToQJson(const QByteArray& utf8)
{
    return QJsonDocument::fromJson(utf8).object();
}

QJsonObject convertStringToQJson(const QString& text)
{
    return convertByteArrayToQJson(text.toUtf8());
}

QJsonArray convertByteArrayToQJsonArray(const QByteArray& utf8)
{
    return QJsonDocument::fromJson(utf8).array();
}

QString convertQJsonToString(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString convertQJsonToString(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Directly, not through QVariant: long listings pass here on their way to a page.
Json::Value convertQJsonToJsonCpp(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return numberToJsonValue(value.toDouble());
    case QJsonValue::String:
        return value.toString().toStdString();
    case QJsonValue::Array: {
        Json::Value array(Json::arrayValue);
        for (const QJsonValue& element : value.toArray())
            array.append(convertQJsonToJsonCpp(element));
        return array;
    }
    case QJsonValue::Object: {
        Json::Value object(Json::objectValue);
        const QJsonObject members = value.toObject();
        for (auto member = members.begin(); member != members.end(); ++member)
            object[member.key().toStdString()] = convertQJsonToJsonCpp(member.value());
        return object;
    }
    }
    return {};
}

QJsonValue convertJsonCppToQJson(const Json::Value& value)
{
    return QJsonValue::fromVariant(jsonValueToVariant(value));
}

Json::Value variantToJsonValue(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Json::Int64(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Json::UInt64(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return numberToJsonValue(value.toDouble());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return listToJsonValue(value.toList());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return variantMapToJsonValue(value.toMap());
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
        return convertQJsonToJsonCpp(QJsonValue::fromVariant(value));
    default:
        return value.toString().toStdString();
    }
}

Json::Value variantMapToJsonValue(const QVariantMap& map)
{
    Json::Value object(Json::objectValue);
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object[entry.key().toStdString()] = variantToJsonValue(entry.value());
    return object;
}

QVariant jsonValueToVariant(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue:
        break;
    case Json::booleanValue:
        return value.asBool();
    case Json::intValue:
        return qint64(value.asInt64());
    case Json::uintValue:
        return quint64(value.asUInt64());
    case Json::realValue:
        return value.asDouble();
    case Json::stringValue:
        return QString::fromStdString(value.asString());
    case Json::objectValue:
        return jsonValueToVariantMap(value);
    case Json::arrayValue: {
        QVariantList list;
        for (const Json::Value& element : value)
            list.append(jsonValueToVariant(element));
        return list;
    }
    }
    return {};
}

QVariantMap jsonValueToVariantMap(const Json::Value& value)
{
    QVariantMap map;
    if (!value.isObject())
        return map;
    for (auto member = value.begin(); member != value.end(); ++member)
        map.insert(QString::fromStdString(member.name()), jsonValueToVariant(*member));
    return map;
}

} // namespace JsonHelper
