#pragma once

#include <QEvent>
#include <QPoint>

class QMouseEvent;

/// The base of the events that Narvbox sends its own widgets.
class KNarvBoxEvent : public QEvent
{
public:
    using QEvent::QEvent;
};

/// Sent to the widget under a left-button press in a window, to ask what that spot is. A frameless window's title bar
/// handles it, sets result to Caption and accepts it; the window is then dragged.
class KNarvBoxNcHitTestEvent : public KNarvBoxEvent
{
public:
    static constexpr Type kType = Type(32771);
    enum Result : int { Client = 1, Caption = 2 };

    /// \a position is in the receiver's coordinates.
    KNarvBoxNcHitTestEvent(const QPoint& position, QMouseEvent* press)
        : KNarvBoxEvent(kType)
        , position(position)
        , message(press)
    {
    }

    int result = Client;
    const QPoint position;
    QMouseEvent* const message;
};
