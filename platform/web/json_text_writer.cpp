/*
 * Builds JSON by appending to one string, with a single flag that decides where commas go.
 * Whatever starts a value or a member passes through beginValue(), which writes a comma if the
 * flag is up; finished values and closing brackets raise it, opening brackets and keys lower it.
 * Nesting is not checked, so the caller must pair each begin with its end and follow each key with
 * one value.
 */
#include "platform/web/json_text_writer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

/// Qt's short escapes; other control characters are written as \u00XX.
QLatin1String shortEscapeOf(char16_t c)
{
    switch (c) {
    case u'"':
        return QLatin1String("\\\"");
    case u'\\':
        return QLatin1String("\\\\");
    case u'\b':
        return QLatin1String("\\b");
    case u'\f':
        return QLatin1String("\\f");
    case u'\n':
        return QLatin1String("\\n");
    case u'\r':
        return QLatin1String("\\r");
    case u'\t':
        return QLatin1String("\\t");
    default:
        // Empty tells appendQuoted() to write the numeric form.
        return {};
    }
}

/// Half of a pair that has no other half: no character of its own, so it is written as its code.
bool isLoneSurrogate(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    // In D83D D83D DE00 the first unit is lone, while the other two form a pair and stay as they
    // are.
    if (c.isHighSurrogate())
        return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !text[at - 1].isHighSurrogate();
    return false;
}

bool needsEscape(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    return c < 0x20 || c == u'"' || c == u'\\' || (QChar::isSurrogate(c) && isLoneSurrogate(text, at));
}

/// Plain ASCII with nothing to escape, as most names and all ids are: it needs no decoding.
bool isPlainAscii(const std::string& text)
{
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or more, so testing single bytes is
    // enough. An empty text counts as plain.
    return std::ranges::all_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
}

} // namespace

JsonTextWriter& JsonTextWriter::beginObject()
{
    beginValue();
    m_text += u'{';
    m_afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::endObject()
{
    m_text += u'}';
    // The closed object is itself a value of whatever surrounds it, so a sibling needs a comma.
    m_afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::beginArray()
{
    beginValue();
    m_text += u'[';
    m_afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::endArray()
{
    m_text += u']';
    m_afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::key(QStringView name)
{
    beginValue();
    appendQuoted(name);
    m_text += u':';
    // Keeps a comma from following the colon. In {"a":1,"b":2} the value 1 raises the flag again,
    // and key("b") then writes the comma.
    m_afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(QStringView text)
{
    beginValue();
    appendQuoted(text);
    m_afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(const std::string& utf8)
{
    // Returns before beginValue() below, because the other overload calls it itself; a second call
    // would be one too many.
    if (!isPlainAscii(utf8))
        return value(QString::fromStdString(utf8));
    beginValue();
    m_text += u'"';
    m_text += QLatin1String(utf8.data(), int(utf8.size()));
    m_text += u'"';
    m_afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(bool flag)
{
    beginValue();
    m_text += flag ? QLatin1String("true") : QLatin1String("false");
    m_afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::wholeNumber(qint64 number)
{
    beginValue();
    // Without a text of its own for each number: a listing has a hundred thousand of them.
    std::array<char, 24> digits;
    // The longest number, -9223372036854775808, has 20 characters, so the buffer always suffices.
    // No terminator is written, hence the length taken from the end pointer.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    m_text += QLatin1String(digits.data(), int(end - digits.data()));
    m_afterValue = true;
    return *this;
}

void JsonTextWriter::beginValue()
{
    if (m_afterValue)
        m_text += u',';
}

void JsonTextWriter::appendQuoted(QStringView text)
{
    m_text += u'"';
    // Start of the run not yet copied. For a"b the loop stops at 1, copies a, writes the escape
    // and moves this to 2; the append after the loop adds b.
    qsizetype plainFrom = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!needsEscape(text, at))
            continue;
        m_text.append(text.data() + plainFrom, int(at - plainFrom));
        const char16_t c = text[at].unicode();
        if (const QLatin1String escape = shortEscapeOf(c); !escape.isEmpty())
            m_text += escape;
        else
            m_text += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        plainFrom = at + 1;
    }
    m_text.append(text.data() + plainFrom, int(text.size() - plainFrom));
    m_text += u'"';
}
