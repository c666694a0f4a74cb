#include "platform/ui/tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

KTrayIcon::KTrayIcon(const QIcon& icon, const QString& toolTip, const QList<Entry>& entries, QObject* parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(icon, this))
{
    for (const Entry& entry : entries) {
        connect(m_menu->addAction(entry.text), &QAction::triggered, this,
                [this, command = entry.command] { emit commandRequested(command); });
    }
    m_icon->setToolTip(toolTip);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this, entries](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && !entries.isEmpty())
            emit commandRequested(entries.first().command);
    });
    m_icon->show();
}

KTrayIcon::~KTrayIcon() = default;
