#pragma once

struct sqlite3;

namespace service {

/// The name of the tokenizer that the content index reads its documents and searches with.
constexpr char kWordTokenizer[] = "words";

/// Makes the tokenizer known to a connection, which needs it before it reads or writes the content index: the words of
/// qzr::forEachWord(), each folded as SQLite's own unicode61 tokenizer folds a word, so that Latin words are found in
/// any letter case and without their accents as ever, and a word of Chinese, Japanese or Korean is found as the run
/// of its characters inside a longer text. The SQL function has_terms(text) tells whether it finds anything to index in
/// a text. Throws Failure.
void addWordTokenizer(sqlite3* connection);

} // namespace service
