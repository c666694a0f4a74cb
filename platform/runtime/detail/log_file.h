#pragma once

#include "platform/runtime/detail/deferred_flush.h"

#include <QMutex>
#include <QString>

namespace qzr::detail {

/// A buffered text file in the state folder, to which several processes may append. When it is full it becomes
/// <name>.1, in place of the one before. It must never be destroyed.
class LogFile
{
public:
    explicit LogFile(const QString& name);

    void append(const QByteArray& line);
    /// Returns the file's path.
    QString flush();

private:
    void writeBuffer();

    const QString m_path;
    QMutex m_mutex;
    QByteArray m_buffer;
    DeferredFlush m_deferred;
};

void addSecret(const QString& secret);
/// Masks the known secrets, and whatever follows the name of a session id or token.
QString withoutSecrets(QString text);
bool namesSecret(const QString& name);

inline const QString kMask = QStringLiteral("***");

} // namespace qzr::detail
