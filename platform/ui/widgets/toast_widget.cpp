/*
 * Shows text in a frameless window that takes no focus, centred over a window or the primary
 * screen, until a timer closes it.
 */
#include "platform/ui/widgets/toast_widget.h"

#include "platform/ui/lite_style.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

KLiteToastWidget* KLiteToastWidget::showTip(QWidget* parent, const QString& text)
{
    auto* toast = new KLiteToastWidget(text, parent ? parent->window() : nullptr);
    toast->show();
    return toast;
}

KLiteToastWidget::KLiteToastWidget(const QString& text, QWidget* over)
    : QLabel(text)
{
    setTextFormat(Qt::PlainText);
    // What the desktop and its screen reader call the window.
    setWindowTitle(text);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    // No parent owns the note, so closing deletes it; a pointer kept from showTip() dangles from
    // then on.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAlignment(Qt::AlignCenter);
    setMargin(px(12));
    setStyleSheet(QStringLiteral("background: rgba(12, 15, 23, 0.8); color: white; border-radius: 4px;"));
    adjustSize();
    const QRect area = over ? over->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    // Needs the size that adjustSize() set: a 200x40 note over an 800x600 frame at (100, 100) goes
    // to (400, 380).
    move(area.center() - rect().center());
    QTimer::singleShot(kShownMs, this, &QWidget::close);
}
