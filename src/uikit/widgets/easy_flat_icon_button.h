#pragma once

#include <QAbstractButton>

/// A small button that is only its icon, without background: the close buttons of panels and message boxes. Its
/// icon's Active and Selected modes are the hovered and pressed looks. The dynamic property "removePressStyle" set to
/// true keeps the pressed look away.
class KEasyFlatIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KEasyFlatIconButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void drawIcon(QPainter* painter, const QRect& rect, const QIcon& icon, QIcon::Mode mode);
};
