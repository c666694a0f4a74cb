#pragma once

#include <QChar>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qzr {

/// The words that a person typed into a search, in order: the parts of \a text between white space, as
/// QString::simplified reads it, so that an ideographic space parts two words as a blank does.
QStringList searchedWords(QStringView text);

/// How a search by name compares names with the words of its text, in the cloud's names and in the local files' alike:
/// a name matches when it holds every word anywhere, in any letter case, letter by letter as QString compares without
/// regard to case. Names and words folded to one case make that a comparison of bytes: of UTF-8 texts, one holds the
/// bytes of another exactly where it holds its letters.
class NameMatch
{
public:
    /// \a letter as the comparison reads it.
    static char32_t folded(char32_t letter)
    {
        if (letter < 0x80)
            return letter >= U'A' && letter <= U'Z' ? letter + (U'a' - U'A') : letter;
        return char32_t(QChar::toCaseFolded(uint(letter)));
    }
    /// \a text folded into \a folded, in UTF-8.
    static void fold(QStringView text, std::string& folded);
    static std::string folded(QStringView text);
    /// \a bytes folded into \a folded where they are ASCII, as most names are, which folds byte by byte; false, and
    /// \a folded unspecified, where they are not.
    static bool foldAscii(std::string_view bytes, std::string& folded);
    /// The UTF-8 text \a utf8 folded into \a folded, in UTF-8.
    static void foldUtf8(std::string_view utf8, std::string& folded);
    /// Appends the letters of \a text, folded, to \a letters.
    static void appendFoldedLetters(QStringView text, std::vector<char32_t>& letters);

    /// Matches the words of \a text.
    explicit NameMatch(QStringView text);

    bool isEmpty() const { return m_words.isEmpty(); }
    /// The words as typed, in order.
    const QStringList& words() const { return m_words; }
    /// The words folded, in UTF-8, the longest first: it is the one that the fewest names hold.
    const std::vector<std::string>& foldedWords() const { return m_folded; }

    /// Whether \a foldedName, a name folded, holds each of the folded words from the \a from-th on.
    bool holdsAll(std::string_view foldedName, size_t from = 0) const
    {
        return std::all_of(m_folded.begin() + std::ptrdiff_t(std::min(from, m_folded.size())), m_folded.end(),
                           [&](const std::string& word) { return foldedName.find(word) != std::string_view::npos; });
    }
    /// Whether \a name holds every word.
    bool matches(QStringView name) const;
    /// For each UTF-16 character of \a name, whether a word stands on it: what a highlight marks.
    QVector<bool> marks(const QString& name) const;

private:
    QStringList m_words;
    std::vector<std::string> m_folded;
};

} // namespace qzr
