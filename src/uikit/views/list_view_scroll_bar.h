#pragma once

#include <QScrollBar>

/// The thin vertical bar that a NarvBoxCommomListView lays over its right edge in place of the native one. It follows
/// the native bar's range and value and shows itself only when there is something to scroll.
class NarvBoxCommomListViewScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

    /// Whether the bar shows only while the mouse is over its list.
    void setAutoHide(bool autoHide) { m_autoHide = autoHide; }
    bool autoHide() const { return m_autoHide; }
    /// Whether the mouse is over the list; only auto-hiding bars care.
    void setHovered(bool hovered) { m_hovered = hovered; }

public slots:
    void resetRange(int minimum, int maximum);
    void resetValue(int value);

signals:
    void sigMousePressed();
    void sigMouseRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoHide = false;
    bool m_hovered = false;
};
