#pragma once

namespace test {

/// Stores \a count small files, named by their numbers, in the top folder of the person's documents of this profile,
/// straight into the store: far faster than uploads. The service must not run meanwhile.
void storeManyFiles(int count);

} // namespace test
