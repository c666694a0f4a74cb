#pragma once

#include <QString>

namespace recapps {

/// The type key of a file name, by its suffix: "narv", "qvw", "ux", "pdf" or "photo"; empty for another kind.
QString fileType(const QString& fileName);
/// The text after the last dot of a file name, or the whole name without a dot.
QString fileFormat(const QString& fileName);

} // namespace recapps
