#include "support/base/shots.h"

#include "support/base/display.h"
#include "support/base/runner.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace test {
namespace {

/// A light grey that white windows, their hairlines and their shadows stand out on.
constexpr char kDeskColour[] = "#e6e8ec";

/// The window's frame on the screen, as the X server has it.
QRect shownGeometry(const QWidget* window)
{
    QMap<QString, int> values;
    const QStringList lines = xdotool({"getwindowgeometry", "--shell", QString::number(window->winId())}).split('\n');
    for (const QString& line : lines)
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    const QRect geometry(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    return geometry.isEmpty() ? window->frameGeometry() : geometry;
}

} // namespace

void shot(const QPixmap& picture, const QString& name)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(name + " is missing"));
    const QDir folder(qEnvironmentVariable("NARVBOX_SHOTS", QDir::homePath()));
    QVERIFY(image.save(folder.filePath(name + ".png")));

    QImage plain = image;
    plain.fill(image.pixel(0, 0));
    QVERIFY2(image != plain, qPrintable(name + " is blank"));
}

void shot(QWidget* widget, const QString& name)
{
    shot(widget->grab(), name);
}

Desk::Desk()
    // Out of the window manager's hands, since it would lift some windows above others of their kind and keep a
    // window that fills the screen above all.
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kDeskColour));
    setPalette(colours);
    setGeometry(screen()->geometry());
    show();
    QVERIFY(QTest::qWaitForWindowExposed(this, 30000));
    lower();
}

QPixmap screenPicture(const QWidget* window, int margin)
{
    QImage picture;
    QRect shown;
    int unchanged = 0;
    const bool still = waitFor([&] {
        // Where the server shows the window: Qt may not have heard yet where the window manager placed it.
        const QRect now = shownGeometry(window).adjusted(-margin, -margin, margin, margin);
        const QImage image = window->screen()->grabWindow(0, now.x(), now.y(), now.width(), now.height()).toImage();
        const bool same = now == std::exchange(shown, now) && image == std::exchange(picture, image);
        unchanged = same ? unchanged + 1 : 0;
        return unchanged > 20;
    });
    if (!still)
        qWarning("The screen did not stand still around %s", window->metaObject()->className());
    return QPixmap::fromImage(picture);
}

} // namespace test
