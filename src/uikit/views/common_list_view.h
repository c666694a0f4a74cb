#pragma once

#include <QListView>

class NarvBoxCommomListViewScrollBar;

/// The add-on's list view. Over Qt's it has a thin overlay scroll bar at its right edge, whose strip the items do not
/// reach, nor their hover, clicks and tool tips; margins in the theme's background; up and down keys that pass over
/// rows without height; more rows fetched at the end of the scroll range; and a signal when a rubber band is let go.
class NarvBoxCommomListView : public QListView
{
    Q_OBJECT

public:
    explicit NarvBoxCommomListView(QWidget* parent = nullptr);

    /// Puts the overlay bar in place of the native one, which keeps the scroll position. Set the native bar's style
    /// first: the overlay bar takes it, and its single and page steps, on each call. \a offset moves the bar to the
    /// right, in pixels of the screen.
    void setCustomScrollBar(bool enabled, bool autoHide, int offset);
    void setViewMargins(const QMargins& margins);
    /// The size of all laid-out items.
    using QListView::contentsSize;

public slots:
    /// Called when the mouse goes down or up on the overlay bar.
    virtual void onScrollMousePressed();
    virtual void onScrollMouseRelease();

signals:
    void dragSelectionRelease();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void verticalScrollbarValueChanged(int value) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    /// The viewport without the strip under a fixed overlay bar, in viewport coordinates.
    QRect contentRect() const;
    bool isOutsideContent(const QPoint& position) const;
    void paintMargins();
    QColor marginBackgroundColor() const;
    void placeScrollBar();
    void applyViewMargins();
    void updateScrollBarVisibility();

    QModelIndex moveCursorSkippingEmptyItems(CursorAction cursorAction);
    /// The items that \a probe meets, of those that the walk has not passed yet. A list of one column of rows meets
    /// them in row order, so that a walk visits only the rows between its start and its end.
    QModelIndexList intersectingItems(const QRect& probe, bool upwards, int& nextRow) const;
    QModelIndex closestIndex(const QRect& target, const QModelIndexList& candidates) const;

    NarvBoxCommomListViewScrollBar* m_scrollBar = nullptr;
    int m_scrollBarOffset = 0;
    QMargins m_viewMargins;
    bool m_hovered = false;
    bool m_customScrollBar = false;
    bool m_autoHideScrollBar = false;
};
