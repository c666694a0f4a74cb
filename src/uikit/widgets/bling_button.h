#pragma once

#include <QPushButton>

/// The call to action of a guide card: a push button that the skin paints whole, by the theme class that its style
/// name gives, or else by its class name.
class KBlingBlingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KBlingBlingButton(QWidget* parent = nullptr);

    /// An empty name returns the button to the look of its class.
    void setStyleName(const QString& name);
    QString themeClass() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_styleName;
};
