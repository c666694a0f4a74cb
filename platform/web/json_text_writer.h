#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <string>
#include <utility>

/// Writes compact JSON text straight from values, for answers too long to build as Qt's JSON objects first: Qt 5
/// writes JSON only from a whole document. The text is what QJsonDocument writes of the same values.
///
/// Members go out in the order they are written. A QJsonObject orders them by name, so a caller that wants its text
/// writes them that way. Whole numbers stay whole, also beyond 2^53, where Qt's objects would round them.
class JsonTextWriter
{
public:
    JsonTextWriter& beginObject();
    JsonTextWriter& endObject();
    JsonTextWriter& beginArray();
    JsonTextWriter& endArray();
    /// Names the next member of the object being written.
    JsonTextWriter& key(QStringView name);

    JsonTextWriter& value(QStringView text);
    /// A UTF-8 text of a message structure. Bytes that are no UTF-8 read as QString::fromStdString() reads them.
    JsonTextWriter& value(const std::string& utf8);
    JsonTextWriter& value(bool flag);
    template <std::integral Number>
    JsonTextWriter& value(Number number)
    {
        static_assert(std::signed_integral<Number> || sizeof(Number) < sizeof(qint64));
        return wholeNumber(number);
    }
    // A literal would otherwise be taken for a flag.
    JsonTextWriter& value(const char*) = delete;

    template <typename Value>
    JsonTextWriter& member(QStringView name, const Value& value)
    {
        return key(name).value(value);
    }

    /// The text written so far, which the writer no longer holds.
    QString take() { return std::exchange(m_text, {}); }

private:
    JsonTextWriter& wholeNumber(qint64 number);
    /// Separates a value, or a member, from the one before it.
    void beginValue();
    void appendQuoted(QStringView text);

    QString m_text;
    bool m_afterValue = false;
};
