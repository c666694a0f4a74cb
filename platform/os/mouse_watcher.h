#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace os {

class X11Connection;

/// A mouse button went down or up somewhere on the desktop. QCursor::pos() tells where.
struct MouseMessage
{
    Qt::MouseButton button = Qt::NoButton;
    bool pressed = false;
};

/// Sees the mouse buttons of the whole desktop while it lives, without taking a click from anybody.
/// Without an X server it stays silent.
class MouseWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MouseWatcher(QObject* parent = nullptr);
    ~MouseWatcher() override;

signals:
    void buttonChanged(const os::MouseMessage& message);

private:
    bool selectRawButtonEvents();
    void readEvents();

    std::unique_ptr<X11Connection> m_x11;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace os
