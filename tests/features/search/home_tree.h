#pragma once

#include <QString>

namespace test {

/// The names of a large home, as the local search benches walk it.
constexpr int kHomeNames = 500000;

/// A home of \a names empty files in folders of a hundred, three levels deep, named like a person's documents:
/// "budget notes 4.txt" and the like.
void makeHomeTree(const QString& root, int names = kHomeNames);

/// Resident bytes of this process.
qint64 residentBytes();

} // namespace test
