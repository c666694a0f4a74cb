/*
 * Times the gaps between timeouts of a one-millisecond timer and keeps the longest.
 */
#include "support/base/stall_watch.h"

namespace test {

StallWatch::StallWatch()
{
    m_ticks.setInterval(1);
    QObject::connect(&m_ticks, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
    m_sinceTick.start();
    m_ticks.start();
}

} // namespace test
