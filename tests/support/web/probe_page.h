#pragma once

#include <QString>

class QDir;

namespace test {

/// The path of an empty page that has the exports of bridge.js as `window.bridge`. It is not a shipped page.
QString probePage();
/// Copies it into \a folder and returns the copy's path.
QString copyProbePage(const QDir& folder);

} // namespace test
