#pragma once

#include <QAbstractButton>

/// A push button of the header that the skin paints whole, by the theme class of its own class name, and that says
/// when the pointer comes and goes.
class NarbBoxHeadButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit NarbBoxHeadButton(QWidget* parent = nullptr);

signals:
    void mouseHovered();
    void mouseLeave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/// The "Login Account" button. Its class name gives it its look.
class NarvBoxLoginButton : public NarbBoxHeadButton
{
    Q_OBJECT

public:
    using NarbBoxHeadButton::NarbBoxHeadButton;
};
