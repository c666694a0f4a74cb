#include "sharedwindows/wire/variant_object.h"

#include <QStringList>

#include <algorithm>

// The encoding, where <x> is the Base64 form of x's UTF-8 bytes:
//
//   null     1#0#
//   scalar   1#1#type#<text>         type is QVariant's number
//   object   1#2#<key>:<value>,...   in key order, each member closed by a comma
//   array    1#3#<value>,...

namespace {

constexpr int kVersion = 1;
constexpr QMetaType::Type kReadableScalars[] = {QMetaType::Bool,      QMetaType::Int,    QMetaType::LongLong,
                                                QMetaType::ULongLong, QMetaType::Double, QMetaType::QString};

QString wrap(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString unwrap(const QStringRef& piece)
{
    return QString::fromUtf8(QByteArray::fromBase64(piece.toLatin1()));
}

QString quoted(QString text)
{
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

} // namespace

class KVariantObject::Decoder
{
public:
    KVariantObject decode(const QString& text, int depth)
    {
        m_tooDeep = m_tooDeep || depth > kMaxDepth;
        const auto pieces = text.splitRef('#', Qt::SkipEmptyParts);
        if (m_tooDeep || pieces.size() < 3 || pieces[0].toInt() != kVersion)
            return {};
        switch (pieces[1].toInt()) {
        case TypeVariant:
            return pieces.size() > 3 ? scalar(pieces[2].toInt(), unwrap(pieces[3])) : KVariantObject();
        case TypeObject:
            return object(pieces[2], depth);
        case TypeArray:
            return array(pieces[2], depth);
        default:
            return {};
        }
    }

    bool wasTooDeep() const { return m_tooDeep; }

private:
    static KVariantObject scalar(int type, const QString& text)
    {
        // An empty text is written for null alone, and one that is no number of its type reads as nothing.
        if (text.isEmpty() || std::ranges::count(kReadableScalars, type) == 0)
            return {};
        KVariantObject result(text);
        return result.m_scalar.convert(type) ? result : KVariantObject();
    }

    KVariantObject object(const QStringRef& body, int depth)
    {
        KVariantObject result;
        for (const QStringRef& item : body.split(',', Qt::SkipEmptyParts)) {
            const auto pair = item.split(':', Qt::SkipEmptyParts);
            if (pair.size() != 2)
                continue;
            const QString key = unwrap(pair[0]);
            const QString member = unwrap(pair[1]);
            if (!key.isEmpty() && !member.isEmpty())
                result.insert(key, decode(member, depth + 1));
        }
        return result;
    }

    KVariantObject array(const QStringRef& body, int depth)
    {
        KVariantObject result;
        for (const QStringRef& item : body.split(',', Qt::SkipEmptyParts))
            result.append(decode(unwrap(item), depth + 1));
        return result;
    }

    bool m_tooDeep = false;
};

KVariantObject::KVariantObject(bool value)
    : m_type(TypeVariant)
    , m_scalar(value)
{
}

KVariantObject::KVariantObject(int value)
    : m_type(TypeVariant)
    , m_scalar(value)
{
}

KVariantObject::KVariantObject(const QString& value)
    : m_type(TypeVariant)
    , m_scalar(value)
{
}

KVariantObject::KVariantObject(const char* value)
    : KVariantObject(QString::fromUtf8(value))
{
}

KVariantObject::KVariantObject(const QMap<QString, QString>& strings)
{
    for (auto it = strings.begin(); it != strings.end(); ++it)
        insert(it.key(), it.value());
}

KVariantObject::KVariantObject(std::initializer_list<std::pair<QString, KVariantObject>> members)
    : m_type(TypeObject)
    , m_members(members)
{
}

void KVariantObject::become(Type type)
{
    if (m_type != type)
        *this = KVariantObject();
    m_type = type;
}

void KVariantObject::insert(const QString& key, const KVariantObject& member)
{
    become(TypeObject);
    m_members.insert(key, member);
}

void KVariantObject::append(const KVariantObject& element)
{
    become(TypeArray);
    m_elements.append(element);
}

bool KVariantObject::isEmpty() const
{
    return m_scalar.isNull() && m_members.isEmpty() && m_elements.isEmpty();
}

KVariantObject KVariantObject::value(const QString& key) const
{
    return m_members.value(key);
}

QMap<QString, QString> KVariantObject::toStringMap() const
{
    QMap<QString, QString> strings;
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        strings.insert(it.key(), it->toString());
    return strings;
}

QString KVariantObject::toText() const
{
    QString text = QStringLiteral("%1#%2#").arg(kVersion).arg(m_type);
    if (m_type == TypeVariant)
        text += QString::number(m_scalar.userType()) + '#' + wrap(toString());
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        text += wrap(it.key()) + ':' + wrap(it->toText()) + ',';
    for (const KVariantObject& element : m_elements)
        text += wrap(element.toText()) + ',';
    return text;
}

KVariantObject KVariantObject::fromText(const QString& text)
{
    Decoder decoder;
    const KVariantObject tree = decoder.decode(text, 1);
    return decoder.wasTooDeep() ? KVariantObject() : tree;
}

QString KVariantObject::toJson() const
{
    if (m_type == TypeVariant)
        return m_scalar.userType() == QMetaType::QString ? quoted(toString()) : toString();
    QStringList items;
    for (auto it = m_members.begin(); it != m_members.end(); ++it)
        items << quoted(it.key()) + ':' + it->toJson();
    for (const KVariantObject& element : m_elements)
        items << element.toJson();
    return QString(m_type == TypeArray ? "[%1]" : "{%1}").arg(items.join(','));
}
