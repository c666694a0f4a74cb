#pragma once

#include <QObject>

class QWidget;

/// What the platform asks of the program whose windows it serves.
class KClientSvrProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A dynamic property, true on a window that is dragged together with its parent window.
    static constexpr const char* subOwnedWindowFlagPropName = "subOwnedWindow";

    /// Moves the window of a \a widget that is being dragged, where the window manager does not do it.
    virtual void moveWindow(QWidget* widget, const QPoint& delta) = 0;
};
