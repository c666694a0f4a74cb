/*
 * Paints a text on a rounded background, centres itself over the main window when shown and closes
 * after its duration. Text, size and duration have to be set before show(), because showEvent()
 * uses the geometry and the duration it finds. Closing deletes the object, so it has to be created
 * with new.
 */
#include "features/userpanel/narvbox_toast.h"

#include "core/core_base.h"
#include "core/main_window_base.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QPainter>
#include <QTimer>

namespace Draw = PyraLiteUi::KDrawHelper;

NarvBoxToast::NarvBoxToast(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
}

void NarvBoxToast::setDuration(int milliseconds)
{
    if (milliseconds > 0)
        m_duration = milliseconds;
}

// The signal goes out first, so directly connected receivers run while the toast is still open.
void NarvBoxToast::timeout()
{
    emit toastTimeout();
    close();
}

// The duration is read here; a later setDuration() does not alter a timer already running.
void NarvBoxToast::showEvent(QShowEvent* event)
{
    if (const QWidget* window = narvbox::mainWindow()) {
        QRect placed = geometry();
        placed.moveCenter(window->geometry().center());
        move(placed.topLeft());
    }
    // Closes also where there is no main window to be centred on.
    QTimer::singleShot(m_duration, this, &NarvBoxToast::timeout);
    QWidget::showEvent(event);
}

// The text has no label of its own: it is drawn here on one centred line, without wrapping, in the
// theme's font or else the widget's.
void NarvBoxToast::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = px(Draw::getHintFromTheme(themeClass, "borderRadius", 0));
    painter.setBrush(Draw::getColorFromTheme(themeClass, "background"));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setFont(Draw::getFontFromTheme(themeClass, "text", font()));
    painter.setPen(Draw::getColorFromTheme(themeClass, "text"));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
