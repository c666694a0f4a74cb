/*
 * Brings names and search words to one letter case in UTF-8, so that a search by name comes down
 * to finding bytes in bytes. UTF-16 text passes through forEachLetter, which yields whole code
 * points, and is encoded by appendUtf8 once folded; UTF-8 input takes a shorter way while it is
 * plain ASCII. A NameMatch folds its words once, on construction, then folds each name it is asked
 * about and looks for them in it. Marking uses the words as typed instead, because its result
 * counts UTF-16 characters and not bytes.
 */
#include "platform/runtime/name_match.h"

namespace qzr {
namespace {

// Surrogate halves do not get here, since forEachLetter has joined or replaced them. U+00E9 takes
// the second branch: 0xe9 >> 6 is 3, which gives 0xc3, and its low six bits, 0x29, give 0xa9.
void appendUtf8(char32_t letter, std::string& text)
{
    if (letter < 0x80) {
        text.push_back(char(letter));
    } else if (letter < 0x800) {
        text.push_back(char(0xc0 | (letter >> 6)));
        text.push_back(char(0x80 | (letter & 0x3f)));
    } else if (letter < 0x10000) {
        text.push_back(char(0xe0 | (letter >> 12)));
        text.push_back(char(0x80 | ((letter >> 6) & 0x3f)));
        text.push_back(char(0x80 | (letter & 0x3f)));
    } else {
        text.push_back(char(0xf0 | (letter >> 18)));
        text.push_back(char(0x80 | ((letter >> 12) & 0x3f)));
        text.push_back(char(0x80 | ((letter >> 6) & 0x3f)));
        text.push_back(char(0x80 | (letter & 0x3f)));
    }
}

/// Calls \a letter with each letter of \a text; a lone half of a surrogate pair reads as the replacement character,
/// as QString::toUcs4 reads it.
template <typename Letter>
void forEachLetter(QStringView text, Letter letter)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The bounds check has to come first, as a high half may be the last character of the
        // text.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            letter(char32_t(QChar::surrogateToUcs4(c, text[i + 1])));
            ++i;
        } else {
            letter(c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode()));
        }
    }
}

} // namespace

QStringList searchedWords(QStringView text)
{
    return text.toString().simplified().split(' ', Qt::SkipEmptyParts);
}

void NameMatch::fold(QStringView text, std::string& folded)
{
    folded.clear();
    // The class name is needed here, because the parameter hides the function of the same name.
    forEachLetter(text, [&](char32_t letter) { appendUtf8(NameMatch::folded(letter), folded); });
}

std::string NameMatch::folded(QStringView text)
{
    std::string result;
    fold(text, result);
    return result;
}

bool NameMatch::foldAscii(std::string_view bytes, std::string& folded)
{
    folded.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Where char is signed, a byte from 0x80 on is negative, and without the cast it would
        // pass for ASCII.
        if (uchar(c) >= 0x80)
            return false;
        folded[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return true;
}

void NameMatch::foldUtf8(std::string_view utf8, std::string& folded)
{
    // Whatever foldAscii wrote before it gave up is discarded, as fold clears the string first.
    if (!foldAscii(utf8, folded))
        fold(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), folded);
}

void NameMatch::appendFoldedLetters(QStringView text, std::vector<char32_t>& letters)
{
    forEachLetter(text, [&](char32_t letter) { letters.push_back(NameMatch::folded(letter)); });
}

NameMatch::NameMatch(QStringView text)
    : m_words(searchedWords(text))
{
    for (const QString& word : std::as_const(m_words))
        m_folded.push_back(folded(word));
    // Length counts UTF-8 bytes here; words of equal length stay in the order typed.
    std::ranges::stable_sort(m_folded, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool NameMatch::matches(QStringView name) const
{
    // Without any words this is true for every name.
    return holdsAll(folded(name));
}

QVector<bool> NameMatch::marks(const QString& name) const
{
    QVector<bool> marked(name.size(), false);
    for (const QString& word : m_words) {
        // Going on from at + 1, not from the end of the word, finds overlapping places too: "ana"
        // stands in "banana" at 1 and 3, so characters 1 to 5 are marked.
        for (int at = name.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
             at = name.indexOf(word, at + 1, Qt::CaseInsensitive)) {
            std::fill(marked.begin() + at, marked.begin() + std::min(at + word.size(), name.size()), true);
        }
    }
    return marked;
}

} // namespace qzr
