#pragma once

#include <QIcon>
#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;
class QTimer;

/// A program's icon in the desktop's tray, with a menu of commands. Each command is a command line, which the owner
/// dispatches; a click on the icon asks for the first. Where the desktop has no tray, nothing is shown.
class KTrayIcon : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        QString text;
        QString command;
    };

    KTrayIcon(const QIcon& icon, const QString& toolTip, const QList<Entry>& entries, QObject* parent = nullptr);
    ~KTrayIcon() override;

    /// The menu, whose actions stand in the order of the entries.
    QMenu* menu() const { return m_menu.get(); }

    /// Draws the eye to the icon by blinking it, until it is told to stop.
    void setFlashing(bool flashing);
    bool isFlashing() const;
    /// The picture in the tray now: the icon, or none between blinks.
    QIcon shownIcon() const;

signals:
    void commandRequested(const QString& command);

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon;
    const QIcon m_picture;
    QTimer* m_blink;
};
