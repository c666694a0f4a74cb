#pragma once

#include <QHash>
#include <QSize>
#include <QString>

namespace narvbox {

/// The pictures of the programs that open files, as the page shows them: PNG in Base64, made once for each suffix and
/// size, since a list of hundreds of rows has only a few of each.
class ProgramIcons
{
public:
    /// The icon of files with \a suffix at \a size in pixels of the screen.
    QString encoded(const QString& suffix, const QSize& size);

private:
    QHash<QString, QString> m_encoded;
};

} // namespace narvbox
