#include "platform/cloud/codec.h"

#include "platform/cloud/login_cache.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

#include <QVariant>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

namespace cloud {
namespace {

using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using Protocol = apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer>;

/// The binary protocol, but a type byte from the peer is checked before it becomes a TType: the plain protocol casts
/// any byte, and a value outside the enumeration is undefined behaviour. Skipping an unknown field goes through the
/// same checks, since the plain protocol's skip() calls its own readers by name.
class CheckedProtocol : public Protocol
{
public:
    using Protocol::Protocol;

    uint32_t readFieldBegin(std::string&, TType& type, int16_t& id)
    {
        uint32_t read = readType(type);
        id = 0;
        if (type != apache::thrift::protocol::T_STOP)
            read += readI16(id);
        return read;
    }

    uint32_t readMapBegin(TType& keyType, TType& valueType, uint32_t& size)
    {
        uint32_t read = readType(keyType);
        read += readType(valueType);
        read += readSize(size);
        apache::thrift::protocol::TMap map(keyType, valueType, size);
        checkReadBytesAvailable(map);
        return read;
    }

    uint32_t readListBegin(TType& elementType, uint32_t& size)
    {
        uint32_t read = readType(elementType);
        read += readSize(size);
        apache::thrift::protocol::TList list(elementType, size);
        checkReadBytesAvailable(list);
        return read;
    }

    uint32_t readSetBegin(TType& elementType, uint32_t& size)
    {
        uint32_t read = readType(elementType);
        read += readSize(size);
        apache::thrift::protocol::TSet set(elementType, size);
        checkReadBytesAvailable(set);
        return read;
    }

    uint32_t readFieldBegin_virt(std::string& name, TType& type, int16_t& id) override
    {
        return readFieldBegin(name, type, id);
    }
    uint32_t readMapBegin_virt(TType& keyType, TType& valueType, uint32_t& size) override
    {
        return readMapBegin(keyType, valueType, size);
    }
    uint32_t readListBegin_virt(TType& elementType, uint32_t& size) override
    {
        return readListBegin(elementType, size);
    }
    uint32_t readSetBegin_virt(TType& elementType, uint32_t& size) override { return readSetBegin(elementType, size); }
    uint32_t skip_virt(TType type) override { return apache::thrift::protocol::skip(*this, type); }

private:
    uint32_t readType(TType& type)
    {
        int8_t byte = 0;
        const uint32_t read = readByte(byte);
        if (byte < apache::thrift::protocol::T_STOP || byte > apache::thrift::protocol::T_UTF16)
            throw TProtocolException(TProtocolException::INVALID_DATA);
        type = static_cast<TType>(byte);
        return read;
    }

    uint32_t readSize(uint32_t& size)
    {
        int32_t count = 0;
        const uint32_t read = readI32(count);
        if (count < 0)
            throw TProtocolException(TProtocolException::NEGATIVE_SIZE);
        if (container_limit_ && count > container_limit_)
            throw TProtocolException(TProtocolException::SIZE_LIMIT);
        size = static_cast<uint32_t>(count);
        return read;
    }
};

/// No element of our lists and maps is shorter, so a count beyond this is a lie that would only cost memory.
constexpr int kSmallestElement = 4;

template <typename Plain>
void convert(const Plain& from, Plain& to)
{
    to = from;
}

void convert(const qint64& from, int64_t& to)
{
    to = from;
}
void convert(const int64_t& from, qint64& to)
{
    to = from;
}
void convert(const QString& from, std::string& to)
{
    to = from.toStdString();
}
void convert(const std::string& from, QString& to)
{
    to = QString::fromStdString(from);
}
void convert(const QStringList& from, std::vector<std::string>& to)
{
    to = toStd(from);
}
void convert(const std::vector<std::string>& from, QStringList& to)
{
    to = toQt(from);
}

template <typename From, typename To>
void convert(const QMap<QString, From>& from, std::map<std::string, To>& to)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        convert(it.value(), to[it.key().toStdString()]);
}

template <typename From, typename To>
void convert(const std::map<std::string, From>& from, QMap<QString, To>& to)
{
    for (const auto& [key, value] : from)
        convert(value, to[QString::fromStdString(key)]);
}

/// Works in both directions, since the two records name their fields alike.
template <typename From, typename To>
To convertLogin(const From& from)
{
    To to;
    convert(from.loggedIn, to.loggedIn);
    convert(from.userId, to.userId);
    convert(from.userName, to.userName);
    convert(from.companyId, to.companyId);
    convert(from.syncMode, to.syncMode);
    convert(from.sessionId, to.sessionId);
    convert(from.cloudFileRoot, to.cloudFileRoot);
    convert(from.localRoot, to.localRoot);
    convert(from.driveRoots, to.driveRoots);
    convert(from.avatarPath, to.avatarPath);
    convert(from.loginTexts, to.loginTexts);
    convert(from.storageMode, to.storageMode);
    convert(from.personalDrive, to.personalDrive);
    convert(from.companyCloudDrive, to.companyCloudDrive);
    convert(from.companyAccount, to.companyAccount);
    convert(from.plus, to.plus);
    convert(from.multiAccount, to.multiAccount);
    convert(from.privilegeV2, to.privilegeV2);
    convert(from.privileges, to.privileges);
    convert(from.privilegesByUserType, to.privilegesByUserType);
    convert(from.companyName, to.companyName);
    convert(from.companyAdmin, to.companyAdmin);
    convert(from.companyPackage, to.companyPackage);
    convert(from.companyPackageExpiry, to.companyPackageExpiry);
    convert(from.companyMemberCount, to.companyMemberCount);
    convert(from.companyMemberLimit, to.companyMemberLimit);
    convert(from.companyContact, to.companyContact);
    convert(from.companySpaceMode, to.companySpaceMode);
    convert(from.syncFolderRoots, to.syncFolderRoots);
    return to;
}

} // namespace

std::map<std::string, std::string> toStd(const TextMap& map)
{
    std::map<std::string, std::string> converted;
    convert(map, converted);
    return converted;
}

std::vector<std::string> toStd(const QStringList& texts)
{
    std::vector<std::string> converted;
    converted.reserve(texts.size());
    for (const QString& text : texts)
        converted.push_back(text.toStdString());
    return converted;
}

TextMap toQt(const std::map<std::string, std::string>& map)
{
    TextMap converted;
    convert(map, converted);
    return converted;
}

QStringList toQt(const std::vector<std::string>& texts)
{
    QStringList converted;
    converted.reserve(int(texts.size()));
    for (const std::string& text : texts)
        converted << QString::fromStdString(text);
    return converted;
}

QString entry(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? QString() : QString::fromStdString(found->second);
}

std::string encode(const apache::thrift::TBase& message)
{
    const auto buffer = std::make_shared<TMemoryBuffer>();
    Protocol protocol(buffer);
    message.write(&protocol);
    return buffer->getBufferAsString();
}

bool decode(const std::string& bytes, apache::thrift::TBase& message)
{
    const auto size = static_cast<int32_t>(bytes.size());
    // The buffer only observes the bytes.
    auto* data = reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data()));
    try {
        CheckedProtocol protocol(std::make_shared<TMemoryBuffer>(data, size));
        protocol.setStringSizeLimit(size + 1);
        protocol.setContainerSizeLimit(size / kSmallestElement + 1);
        message.read(&protocol);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string encode(const QString& text)
{
    return text.toStdString();
}

bool decode(const std::string& bytes, QString& text)
{
    text = QString::fromStdString(bytes);
    return true;
}

std::string encode(const QStringList& texts)
{
    narv::wire::TextList list;
    list.texts = toStd(texts);
    return encode(list);
}

bool decode(const std::string& bytes, QStringList& texts)
{
    narv::wire::TextList list;
    const bool valid = decode(bytes, list);
    texts = toQt(list.texts);
    return valid;
}

std::string encode(const TextMap& map)
{
    DrelIpcResult result;
    result.resultMap = toStd(map);
    return encode(result);
}

bool decode(const std::string& bytes, TextMap& map)
{
    DrelIpcResult result;
    const bool valid = decode(bytes, result);
    map = toQt(result.resultMap);
    return valid;
}

std::string encode(const QVariant& map)
{
    const QVariantMap values = map.toMap();
    TextMap texts;
    for (auto it = values.begin(); it != values.end(); ++it)
        texts.insert(it.key(), it->toString());
    return encode(texts);
}

bool decode(const std::string& bytes, QVariant& map)
{
    TextMap texts;
    const bool valid = decode(bytes, texts);
    QVariantMap values;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        values.insert(it.key(), it.value());
    map = values;
    return valid;
}

std::string encode(const QVector<narv::drel::CloudItem>& items)
{
    NotifyFileStateListArg list;
    list.items.assign(items.begin(), items.end());
    return encode(list);
}

bool decode(const std::string& bytes, QVector<narv::drel::CloudItem>& items)
{
    NotifyFileStateListArg list;
    const bool valid = decode(bytes, list);
    items = {list.items.begin(), list.items.end()};
    return valid;
}

std::string encode(const KDrelIpcLoginCache& login)
{
    return encode(convertLogin<KDrelIpcLoginCache, narv::wire::LoginRecord>(login));
}

bool decode(const std::string& bytes, KDrelIpcLoginCache& login)
{
    narv::wire::LoginRecord record;
    const bool valid = decode(bytes, record);
    login = convertLogin<narv::wire::LoginRecord, KDrelIpcLoginCache>(record);
    return valid;
}

std::string encodeFailure(int state, const QString& message)
{
    StatusResult status;
    status.state = state;
    status.message = message.toStdString();
    return encode(status);
}

} // namespace cloud
