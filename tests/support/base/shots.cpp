#include "support/base/shots.h"

#include "support/base/display.h"
#include "support/base/runner.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <functional>

namespace test {
namespace {

/// A light grey that white windows, their hairlines and their shadows stand out on.
constexpr char kDeskColour[] = "#e6e8ec";

/// What the screen shows of \a area, once it has stood still for a while.
QPixmap stillPicture(QScreen* screen, const std::function<QRect()>& area, const QString& what)
{
    QImage picture;
    QRect shown;
    int unchanged = 0;
    const bool still = waitFor([&] {
        // Where the server shows the window: Qt may not have heard yet where the window manager placed it.
        const QRect now = area();
        const QImage image = screen->grabWindow(0, now.x(), now.y(), now.width(), now.height()).toImage();
        const bool same = now == std::exchange(shown, now) && image == std::exchange(picture, image);
        unchanged = same ? unchanged + 1 : 0;
        return unchanged > 20;
    });
    if (!still)
        qWarning("The screen did not stand still around %s", qPrintable(what));
    return QPixmap::fromImage(picture);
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
    const QString id = QString::number(window->winId());
    const auto area = [&] {
        const QRect geometry = windowGeometry(id);
        return (geometry.isEmpty() ? window->frameGeometry() : geometry).adjusted(-margin, -margin, margin, margin);
    };
    return stillPicture(window->screen(), area, window->metaObject()->className());
}

QPixmap screenPicture(const QString& id, int margin)
{
    const auto area = [&] { return drawnGeometry(id).adjusted(-margin, -margin, margin, margin); };
    return stillPicture(QGuiApplication::primaryScreen(), area, "window " + id);
}

} // namespace test
