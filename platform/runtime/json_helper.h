#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <json/value.h>

/// Conversions between JSON text, Qt's JSON and variants, and JsonCpp. Whole numbers stay whole.
namespace JsonHelper {

// An empty object for a text that is not a JSON object.
QJsonObject convertByteArrayToQJson(const QByteArray& utf8);
QJsonObject convertStringToQJson(const QString& text);
/// An empty array for a text that is not a JSON array.
QJsonArray convertByteArrayToQJsonArray(const QByteArray& utf8);

// Compact text.
QString convertQJsonToString(const QJsonObject& object);
QString convertQJsonToString(const QJsonArray& array);

Json::Value convertQJsonToJsonCpp(const QJsonValue& value);
QJsonValue convertJsonCppToQJson(const Json::Value& value);

Json::Value variantToJsonValue(const QVariant& value);
Json::Value variantMapToJsonValue(const QVariantMap& map);
QVariant jsonValueToVariant(const Json::Value& value);
/// Empty for a value that is not an object.
QVariantMap jsonValueToVariantMap(const Json::Value& value);

} // namespace JsonHelper
