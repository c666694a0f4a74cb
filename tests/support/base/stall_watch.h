#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace test {

/// The longest time that this thread's event loop did not come round to a timer of a millisecond, from its making on.
class StallWatch
{
public:
    StallWatch();

    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

} // namespace test
