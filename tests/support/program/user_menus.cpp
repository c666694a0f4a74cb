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
    return qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 2 : 1;
}

void moveTo(const QPoint& point)
{
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
}

} // namespace

// Of the grey shapes in the header's right half (the picture, the unlit badges, the search box's hint), the rightmost
// one that is wider than a badge.
std::optional<QPoint> avatarOnScreen(NarvboxWindow& narvbox)
{
    const QImage header = narvbox.header();
    const QColor grey("#a6adba");
    const auto isGrey = [&](int x, int y) {
        const QColor colour = header.pixelColor(x, y);
        return std::abs(colour.red() - grey.red()) + std::abs(colour.green() - grey.green())
                   + std::abs(colour.blue() - grey.blue())
               < 24;
    };
    QRect shape;
    int gap = 0;
    for (int x = header.width() - 1; x >= header.width() / 2; --x) {
        QRect column;
        for (int y = 0; y < header.height(); ++y) {
            if (isGrey(x, y))
                column |= QRect(x, y, 1, 1);
        }
        if (!column.isEmpty()) {
            shape |= column;
            gap = 0;
            continue;
        }
        // A shape ends at a gap of a few columns.
        if (++gap < 3 * scale() || shape.isEmpty())
            continue;
        if (shape.width() > 24 * scale())
            return narvbox.geometry().topLeft() + shape.center();
        shape = {};
    }
    return std::nullopt;
}

QStringList withoutShadows(const QStringList& windows)
{
    // A shadow is no more than this wider on each side than its window.
    const int margin = 32 * scale();
    QList<QRect> others;
    for (const QString& window : xdotool({"search", "--all", "--onlyvisible", "--name", "."}).split('\n'))
        others << drawnGeometry(window);
    QStringList kept;
    for (const QString& window : windows) {
        const QRect place = drawnGeometry(window);
        const bool shadow = std::any_of(others.cbegin(), others.cend(), [&](const QRect& other) {
            return other != place && place.contains(other)
                   && other.adjusted(-margin, -margin, margin, margin).contains(place);
        });
        if (!shadow)
            kept << window;
    }
    return kept;
}

QString openUserMenu(NarvboxWindow& narvbox)
{
    std::optional<QPoint> avatar;
    if (!waitFor([&] { return (avatar = avatarOnScreen(narvbox)).has_value(); }))
        return {};
    xdotool({"mousemove", "0", "0"});
    moveTo(*avatar);
    // Below the picture and as large as a menu, apart from the main window, its shadow, a tooltip of the picture and
    // the shadow of the menu itself.
    QString menu;
    std::ignore = waitFor([&] {
        QStringList below;
        for (const QString& window :
             xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
                 .split('\n', Qt::SkipEmptyParts)) {
            const QRect place = drawnGeometry(window);
            if (window != narvbox.id() && place.top() > avatar->y() && place.left() <= avatar->x()
                && place.right() >= avatar->x() && place.width() > 150 * scale() && place.height() > 100 * scale())
                below << window;
        }
        menu = withoutShadows(below).value(0);
        return !menu.isEmpty();
    });
    return menu;
}

QString showAssistantPanel(NarvboxWindow& narvbox, RemotePage& page)
{
    // Within the page, so that it notices the pointer leaving the button and later entering it again.
    const QRect window = narvbox.geometry();
    moveTo(window.bottomRight() - QPoint(20, 20) * scale());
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
    if (!waitFor([&] { return panel().isEmpty(); }) || !page.waitFor("[aria-label=Account]"))
        return {};
    // The page's pixels are the screen's.
    const QStringList centre = page.evaluate("(() => { const box = document.querySelector('[aria-label=Account]')"
                                             ".getBoundingClientRect(); return `${Math.round((box.x + box.width / 2) "
                                             "* devicePixelRatio)},${Math.round((box.y + box.height / 2) * "
                                             "devicePixelRatio)}`; })()")
                                   .toString()
                                   .split(',');
    moveTo(window.topLeft() + QPoint(centre.value(0).toInt(), centre.value(1).toInt()));
    QString shown;
    std::ignore = waitFor([&] { return !(shown = panel()).isEmpty(); });
    return shown;
}

QPoint MenuRow::on(const QRect& menu) const
{
    return {menu.left() + 60 * scale(),
            fromTop ? menu.top() + fromTop * scale() : menu.bottom() - fromBottom * scale()};
}

} // namespace test
