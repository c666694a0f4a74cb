#pragma once

#include <QStringList>

#include <functional>
#include <string_view>

namespace qzr {

/// Calls \a word with the start and end of each word of \a utf8, in bytes, until it returns false. The words are those
/// that a person searches: ICU's word break iterator parts them by the rules and dictionaries of each script, so that
/// the words of Thai, which no blanks part, come apart; blanks and punctuation are none; and each character of the
/// scripts in which a person finds a word by any run of its characters, Chinese, Japanese and Korean, is a word of its
/// own: their dictionaries join words that a person searches on their own, such as "budget" inside "state budget".
void forEachWord(std::string_view utf8, const std::function<bool(qsizetype begin, qsizetype end)>& word);

/// The same words of a text, in order.
QStringList wordsOf(QStringView text);

} // namespace qzr
