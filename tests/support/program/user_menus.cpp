/*
 * Opens the compact assistant's account panel with the pointer, and works out where the rows of a
 * user menu lie. Fixed distances are written unscaled and multiplied by scale(), while the
 * button's place comes from the page itself.
 */
#include "support/program/user_menus.h"

#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/program/remote_page.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <optional>

namespace test {
namespace {

int scale()
{
    // A scale above 1 counts as 2, so 1.5 does too; without the variable the scale is 1.
    return qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 2 : 1;
}

void moveTo(const QPoint& point)
{
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
}

} // namespace

QString showAssistantPanel(NarvboxWindow& narvbox, RemotePage& page)
{
    // Within the page, so that it notices the pointer leaving the button and later entering it again.
    const QRect window = narvbox.geometry();
    moveTo(window.bottomRight() - QPoint(20, 20) * scale());
    // The panel is known by its top left corner: for a window at 100,50 and scale 2 this is
    // "Position: 150,230".
    const QString corner =
        QStringLiteral("Position: %1,%2").arg(window.x() + 25 * scale()).arg(window.y() + 90 * scale());
    const auto panel = [&] {
        const QStringList shown =
            xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId()), "--name", ""})
                .split('\n', Qt::SkipEmptyParts);
        for (const QString& id : shown) {
            if (id != narvbox.id() && xdotool({"getwindowgeometry", id}).contains(corner))
                return id;
        }
        return QString();
    };
    // An older panel must be gone first, or the wait at the end would take it for the new one.
    if (!waitFor([&] { return panel().isEmpty(); }) || !page.waitFor("[aria-label=Account]"))
        return {};
    // The page's pixels are the screen's.
    const QStringList centre = page.evaluate("(() => { const box = document.querySelector('[aria-label=Account]')"
                                             ".getBoundingClientRect(); return `${Math.round((box.x + box.width / 2) "
                                             "* devicePixelRatio)},${Math.round((box.y + box.height / 2) * "
                                             "devicePixelRatio)}`; })()")
                                   .toString()
                                   .split(',');
    // The centre is relative to the page, which is taken to begin at the window's top left corner.
    moveTo(window.topLeft() + QPoint(centre.value(0).toInt(), centre.value(1).toInt()));
    QString shown;
    std::ignore = waitFor([&] { return !(shown = panel()).isEmpty(); });
    return shown;
}

QPoint MenuRow::on(const QRect& menu) const
{
    // A fromTop of 0 means that the row counts from the bottom. At scale 2, 96 from a top of 100
    // gives 292, and 54 from a bottom of 699 gives 591.
    return {menu.left() + 60 * scale(),
            fromTop ? menu.top() + fromTop * scale() : menu.bottom() - fromBottom * scale()};
}

} // namespace test
