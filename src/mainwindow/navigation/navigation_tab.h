#pragma once

#include "core/helpers/tabs.h"

#include <QIcon>
#include <QWidget>

/// One tab of the navigation: its icon over its text, and an unread mark. The message tab shows its count as a
/// number ("99+" above 99); the others, and the message tab with only a point, show a dot.
class NarvBoxNavigationTab : public QWidget
{
    Q_OBJECT

public:
    /// A tab without id (0) sends no signals.
    NarvBoxNavigationTab(Tab tabId, const QString& text, const QIcon& icon, QWidget* parent);

    Tab tabId() const { return m_tabId; }
    QString text() const { return m_text; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    quint64 unreadCount() const { return m_unreadCount; }
    quint64 unreadPoint() const { return m_unreadPoint; }
    /// Each repaints only for a new value; true when the value changed.
    bool setUnreadCount(quint64 count);
    bool setUnreadPoint(quint64 point);

    QString badgeText() const;

    /// A press and its release at once, as a click, Space, Enter or a screen reader's press give it.
    void activate();

    /// Marks a feature that the person has not tried yet, with a dot.
    bool isNew() const { return m_new; }
    void setNew(bool isNew);

    /// Where the parts of the tab are drawn; a null rectangle for what is not drawn.
    struct Rects
    {
        QRect icon;
        QRect text;
        QRect badge;
        QRect dot;
    };
    Rects calcRects() const;

signals:
    void tabClicked(Tab tabId);
    void tabDoubleClicked(Tab tabId);
    void tabReleased(Tab tabId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Space and Enter work as a click.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString themeClass() const { return metaObject()->className(); }

    bool m_selected = false;
    QIcon m_icon;
    QString m_text;
    quint64 m_unreadCount = 0;
    quint64 m_unreadPoint = 0;
    const Tab m_tabId;
    bool m_new = false;
};
