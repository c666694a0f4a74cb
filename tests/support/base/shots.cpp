#include "support/base/shots.h"

#include "support/base/runner.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace test {
namespace {

/// A light grey that white windows, their hairlines and their shadows stand out on.
constexpr char kDeskColour[] = "#e6e8ec";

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
    int unchanged = 0;
    const bool still = waitFor([&] {
        // A window may still be placing itself.
        const QRect area = window->frameGeometry().adjusted(-margin, -margin, margin, margin);
        const QImage now = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        unchanged = now == std::exchange(picture, now) ? unchanged + 1 : 0;
        return unchanged > 50;
    });
    if (!still)
        qWarning("The screen did not stand still around %s", window->metaObject()->className());
    return QPixmap::fromImage(picture);
}

} // namespace test
