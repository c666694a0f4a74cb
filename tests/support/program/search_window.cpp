/*
 * Finds its way about the search window by colour: painted() yields the points of one exact
 * colour, and clicks and bounds are worked out from them. headBottom() parts the head from the
 * list below it, and lowestHit() and clickNextTab() build on that. While the head is not painted
 * they give nothing or false, so a caller may have to try again.
 */
#include "support/program/search_window.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/program/screen.h"

#include <QTest>

#include <algorithm>

namespace test {

QColor searchHitColour()
{
    return zoreroz::paletteColor("accent");
}

namespace {

const QColor kPlaceholderColour(180, 184, 199);
const QColor kHeadColour(245, 249, 253);
const QColor kCurrentTabColour(231, 236, 242);
constexpr int kHeaderHeight = 52;

} // namespace

QRect searchBoxHint(NarvboxWindow& narvbox)
{
    const QRect window = narvbox.geometry();
    QRect hint;
    for (const QPoint& point : painted({window.x(), window.y(), window.width(), kHeaderHeight}, kPlaceholderColour))
        hint |= QRect(point, QSize(1, 1));
    return hint;
}

std::optional<int> headBottom(const QRect& area)
{
    const QList<QPoint> head = painted(area, kHeadColour);
    if (head.isEmpty())
        return std::nullopt;
    // painted() goes from top to bottom, so its last point is on the lowest row.
    return head.last().y();
}

QString searchFromTheHeader(NarvboxWindow& narvbox, const QString& words)
{
    const QRect window = narvbox.geometry();
    // Only the box's placeholder has this colour in the header.
    const QList<QPoint> placeholder =
        painted({window.x(), window.y(), window.width(), kHeaderHeight}, kPlaceholderColour);
    if (placeholder.isEmpty())
        return {};
    clickAt(placeholder.first());
    const QString search = narvbox.waitForOverlay();
    if (search.isEmpty())
        return {};
    // The keys go to the active window, so typing waits until the search window is that one.
    xdotool({"windowactivate", "--sync", search});
    if (!words.isEmpty()) {
        // A letter that the keyboard's map lacks is typed through a key that is mapped to it for that one press, and
        // mapped back after it: a busy program that reads the press after the map went back reads another letter.
        const bool mapped = std::all_of(words.begin(), words.end(), [](QChar c) { return c.unicode() < 0x80; });
        xdotool({"type", "--delay", QString::number(mapped ? 20 : 150 * slowdown()), words});
        xdotool({"key", "Return"});
    }
    return search;
}

QList<QPoint> paintedBelowTheHead(const QString& window, const QColor& colour)
{
    const QRect area = windowGeometry(window);
    const std::optional<int> bottom = headBottom(area);
    if (!bottom)
        return {};
    // The bottom is a screen coordinate and the adjustment an offset: with the window at 100 and
    // the head's bottom at 180, the top moves by 81 to 181.
    return painted(area.adjusted(0, *bottom + 1 - area.y(), 0, 0), colour);
}

std::optional<QPoint> lowestHit(const QString& window)
{
    // The main window's accent shows through the shadow at the window's edges.
    const QRect area = windowGeometry(window);
    const QRect inside = area.adjusted(px(10), 0, -px(10), -px(10));
    std::optional<QPoint> lowest;
    // Each later point replaces the one before, so the rightmost one on the lowest row remains.
    for (const QPoint& point : paintedBelowTheHead(window, searchHitColour())) {
        if (inside.contains(point))
            lowest = point;
    }
    return lowest;
}

std::optional<QPoint> settledLowestHit(const QString& window)
{
    std::optional<QPoint> hit;
    const bool settled = waitFor([&] {
        const std::optional<QPoint> before = lowestHit(window);
        // Hits that still arrive can move the lowest one, so it must be at the same point in two
        // looks 300 ms apart.
        QTest::qWait(300);
        hit = lowestHit(window);
        return hit && hit == before;
    });
    return settled ? hit : std::nullopt;
}

bool clickNextTab(const QString& window, bool toTheLeft)
{
    constexpr int kStripHeight = 37;
    const QRect area = windowGeometry(window);
    const std::optional<int> bottom = headBottom(area);
    if (!bottom)
        return false;
    QRect current;
    for (const QPoint& point : painted(area, kCurrentTabColour)) {
        // Counts only the strip at the foot of the head: unscaled, with the bottom at 137, that is
        // the rows 101 to 137.
        if (point.y() > *bottom - px(kStripHeight))
            current |= QRect(point, QSize(1, 1));
    }
    if (current.isEmpty())
        return false;
    // The step of 40 starts from the current tab's edge, so that tab's width does not matter. True
    // says that the click was made, not that a tab was there.
    clickAt({toTheLeft ? current.left() - px(40) : current.right() + px(40), current.center().y()});
    return true;
}

QStringList windowsBesides(const NarvboxWindow& narvbox, const QStringList& known)
{
    QStringList others;
    for (const QString& window : xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
                                     .split('\n', Qt::SkipEmptyParts)) {
        if (!known.contains(window))
            others << window;
    }
    return others;
}

} // namespace test
