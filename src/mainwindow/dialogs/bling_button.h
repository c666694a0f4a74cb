#pragma once

#include <QPushButton>

/// The call to action of the guide cards: a push button that the skin paints whole, by a theme class of the user's
/// choice (its style name) or else of its class name.
class KBlingBlingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KBlingBlingButton(QWidget* parent = nullptr);

    /// An empty name returns the button to the look of its class.
    void setStyleName(const QString& styleName);
    QString themeClass() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_styleName;
};
