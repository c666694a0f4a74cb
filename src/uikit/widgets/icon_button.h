#pragma once

#include <QAbstractButton>

class QStyleOptionButton;

/// An icon-and-text button drawn from the skin: background and font from the theme class named like the button's
/// class, the caption's colours from the class that the dynamic property "themeClassName" names, where the theme has
/// it. A checked button looks selected, one held down or forced pressed looks pressed.
class KIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    /// Where the icon stands beside the text; any other value puts it above.
    enum IconPosition { IconLeft = 0, IconRight = 1, IconTop = 2 };

    explicit KIconButton(QWidget* parent = nullptr);

    void setSpacing(int spacing) { m_spacing = spacing; }
    void setIconPosition(int position) { m_iconPosition = position; }
    /// Corner bits of KDrawHelper::RoundFlag.
    void setRoundFlags(int flags) { m_roundFlags = flags; }
    void setForcePressed(bool pressed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    virtual void drawText(QPainter* painter, const QStyleOptionButton& option, const QRect& textRect) const;
    virtual void drawIcon(QPainter* painter, const QStyleOptionButton& option, const QRect& iconRect) const;
    virtual void initStyleOption(QStyleOptionButton* option) const;
    virtual void calcIconTextRect(QRect& iconRect, QRect& textRect, QRect& backgroundRect) const;
    /// The theme class of the caption's colours.
    virtual QString themeClassName() const;

    QString className() const { return metaObject()->className(); }
    QFont themeFont() const;

private:
    int m_spacing = 0;
    int m_iconPosition = IconLeft;
    int m_roundFlags;
    bool m_forcePressed = false;
};
