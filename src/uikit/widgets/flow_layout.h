#pragma once

#include <QLayout>

/// Places its items left to right and starts a new line where the next one does not fit; its height follows its
/// width. An item wider than a line stands alone on its line.
class KFlowLayout : public QLayout
{
    Q_OBJECT

public:
    /// A negative spacing asks the parent, or else the style.
    KFlowLayout(int margin, int hSpacing, int vSpacing);
    ~KFlowLayout() override;

    /// At \a index from 0 to count(); a negative one appends.
    void insertWidget(int index, QWidget* widget);
    void removeWidget(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    /// Places the items in \a rect, unless \a testOnly, and tells the height that they take.
    int doLayout(const QRect& rect, bool testOnly) const;
    int spacingOf(QLayoutItem* item, Qt::Orientation orientation) const;

    int m_hSpacing;
    int m_vSpacing;
    QList<QLayoutItem*> m_items;
};
