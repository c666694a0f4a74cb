#pragma once

#include <QList>
#include <QMap>
#include <QVariant>

#include <initializer_list>

/// The tree of values that a shared-windows message is, and its encoding as one line of ASCII.
class KVariantObject
{
public:
    /// The numbers are part of the encoding.
    enum Type { TypeNull, TypeVariant, TypeObject, TypeArray };
    using Members = QMap<QString, KVariantObject>;
    using Elements = QList<KVariantObject>;

    /// Real messages are six values deep.
    static constexpr int kMaxDepth = 16;

    KVariantObject() = default;
    KVariantObject(bool value);
    KVariantObject(int value);
    KVariantObject(const QString& value);
    KVariantObject(const char* value);
    /// An object of strings; null for an empty map.
    KVariantObject(const QMap<QString, QString>& strings);
    KVariantObject(std::initializer_list<std::pair<QString, KVariantObject>> members);

    // A value of another type first becomes an empty object, or array.
    void insert(const QString& key, const KVariantObject& member);
    void append(const KVariantObject& element);

    Type type() const { return m_type; }
    bool isEmpty() const;

    // Each gives its empty result for a value of another type.
    KVariantObject value(const QString& key) const;
    Elements elements() const { return m_elements; }
    QString toString() const { return m_scalar.toString(); }
    bool toBool() const { return m_scalar.toBool(); }
    int toInt() const { return m_scalar.toInt(); }
    QMap<QString, QString> toStringMap() const;

    QString toText() const;
    /// Keeps what can be read of a damaged text. Empty strings and containers come back as null, as do scalars that are
    /// no value of their type, and a whole tree that is deeper than kMaxDepth.
    static KVariantObject fromText(const QString& text);

    /// For log lines only.
    QString toJson() const;

private:
    class Decoder;

    void become(Type type);

    Type m_type = TypeNull;
    QVariant m_scalar;
    Members m_members;
    Elements m_elements;
};
