#pragma once

#include <QStringList>

namespace test {

/// Names of files whose letters a search without regard to case may take wrongly: letters that fold apart or together
/// (ß and SS, final sigma, dotted I, the Kelvin sign, the micro sign, ligatures, digraphs), letters beyond the first
/// plane, Chinese words, names as short as a word, and the characters of query languages.
QStringList oddNames();

/// Words to look for in them: of one letter, two and more, in other letter cases, several at once, and none.
QStringList oddNameWords();

} // namespace test
