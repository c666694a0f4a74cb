/*
 * Shows a tray icon whose menu entries, and a plain click for the first entry, are passed on as
 * command signals. A timer blinks the icon by swapping its picture with a blank one.
 */
#include "platform/ui/tray_icon.h"

#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int kBlinkMs = 500;

} // namespace

KTrayIcon::KTrayIcon(const QIcon& icon, const QString& toolTip, const QList<Entry>& entries, QObject* parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(icon, this))
    , m_picture(icon)
    , m_blink(new QTimer(this))
{
    m_blink->setInterval(kBlinkMs);
    connect(m_blink, &QTimer::timeout, this, [this] {
        // An empty picture of the icon's size keeps the tray's place while the icon is off.
        QPixmap blank(m_picture.availableSizes().value(0, QSize(22, 22)));
        blank.fill(Qt::transparent);
        // Copies of a QIcon share their cache key, so equal keys mean that the picture is showing.
        // It goes 500 ms after the start and returns 500 ms later.
        m_icon->setIcon(m_icon->icon().cacheKey() == m_picture.cacheKey() ? QIcon(blank) : m_picture);
    });
    for (const Entry& entry : entries) {
        connect(m_menu->addAction(entry.text), &QAction::triggered, this,
                [this, command = entry.command] { emit commandRequested(command); });
    }
    m_icon->setToolTip(toolTip);
    // The tray icon does not take ownership of the menu, so this object has to hold it.
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this, entries](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && !entries.isEmpty())
            emit commandRequested(entries.first().command);
    });
    m_icon->show();
}

// Defined here, where QMenu is a complete type, as the unique_ptr needs to delete it.
KTrayIcon::~KTrayIcon() = default;

void KTrayIcon::setFlashing(bool flashing)
{
    if (flashing == m_blink->isActive())
        return;
    if (flashing) {
        m_blink->start();
        return;
    }
    m_blink->stop();
    // The stop may fall in a blank phase, so the picture is put back explicitly.
    m_icon->setIcon(m_picture);
}

bool KTrayIcon::isFlashing() const
{
    return m_blink->isActive();
}

QIcon KTrayIcon::shownIcon() const
{
    return m_icon->icon();
}
