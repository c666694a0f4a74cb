#pragma once

#include <QWidget>

/// A thin line between two groups of controls, in the theme colour "border" of its class.
class KLiteSperatorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteSperatorWidget(QWidget* parent, Qt::Orientation orientation);

    /// The room to leave around the line. A widget that is too small for it draws the line at its full length.
    void setSeparatorMargins(const QMargins& margins);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    QMargins m_margins;
};
