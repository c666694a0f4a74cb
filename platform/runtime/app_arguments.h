#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <vector>

namespace qzr {

/// Owns an argc and argv for an application object, which it must outlive.
class KAppArguments
{
public:
    /// The arguments that this process was started with.
    KAppArguments();
    /// The first is the program.
    explicit KAppArguments(const QStringList& arguments);
    Q_DISABLE_COPY_MOVE(KAppArguments)

    int& argc() { return m_count; }
    char** argv() { return m_pointers.data(); }

private:
    QByteArrayList m_arguments;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

} // namespace qzr
