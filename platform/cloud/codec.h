#pragma once

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <map>
#include <string>
#include <vector>

namespace apache::thrift {
class TBase;
}
namespace narv::drel {
class CloudItem;
}
struct KDrelIpcLoginCache;

/// The reply of a string-list call.
using KRpcResponse = QMap<QString, QString>;

/// Between Qt's texts and the UTF-8 ones of the message structures, and between values and payload bytes.
namespace cloud {

using TextMap = QMap<QString, QString>;

std::map<std::string, std::string> toStd(const TextMap& map);
std::vector<std::string> toStd(const QStringList& texts);
TextMap toQt(const std::map<std::string, std::string>& map);
QStringList toQt(const std::vector<std::string>& texts);

/// The entry of a structure's string map; empty when there is none.
QString entry(const std::map<std::string, std::string>& map, const std::string& key);

std::string encode(const apache::thrift::TBase& message);
std::string encode(const QString& text);
std::string encode(const QStringList& texts);
std::string encode(const TextMap& map);
std::string encode(const QVariant& map);
std::string encode(const QVector<narv::drel::CloudItem>& items);
std::string encode(const KDrelIpcLoginCache& login);

// Each is false for bytes that are no such value.
bool decode(const std::string& bytes, apache::thrift::TBase& message);
bool decode(const std::string& bytes, QString& text);
bool decode(const std::string& bytes, QStringList& texts);
bool decode(const std::string& bytes, TextMap& map);
bool decode(const std::string& bytes, QVariant& map);
bool decode(const std::string& bytes, QVector<narv::drel::CloudItem>& items);
bool decode(const std::string& bytes, KDrelIpcLoginCache& login);

/// A payload that reads as any result type, with this state and message.
std::string encodeFailure(int state, const QString& message);

} // namespace cloud
