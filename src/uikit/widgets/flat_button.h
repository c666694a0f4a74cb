#pragma once

#include <QAbstractButton>

#include <map>

class QStyleOption;

/// A flat button whose owner gives its text, border and background colours for each state. What is given no colour
/// is not drawn, except the text, which is then white. Message boxes and title bars use it.
class NarvBoxFlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    enum BorderStyle { NoBorder = 0, BottomLine = 1, RoundedFrame = 2 };
    /// Where the icon stands beside the text. Any other value draws neither when there are both.
    enum IconPosition { IconLeft = 0, IconRight = 1, IconTop = 2 };
    enum ContentAlignment { ContentCentred = 0, ContentAtLeft = 1 };

    explicit NarvBoxFlatButton(QWidget* parent = nullptr);

    // The normal colour is always taken, an invalid one too; the others only when valid. None repaints.
    void setBackgroundColors(const QColor& normal, const QColor& hover = {}, const QColor& pressed = {},
                             const QColor& disabled = {});
    void setBorderColors(const QColor& normal, const QColor& hover = {}, const QColor& pressed = {},
                         const QColor& disabled = {});
    void setTextColors(const QColor& normal, const QColor& hover = {}, const QColor& pressed = {},
                       const QColor& disabled = {});

    // In pixels of the screen. None repaints.
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    void setBorderWidth(int width) { m_borderWidth = width; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    void setIconPosition(int position) { m_iconPosition = position; }
    void setContentAlignment(ContentAlignment alignment) { m_contentAlignment = alignment; }

    void setBorderStyle(BorderStyle style);

    /// The icon for the modes Normal, Active and Selected.
    void setIconPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    /// Fills the rectangles that there is something to draw in; the others stay as they were.
    virtual void calcIconTextRect(QRect& iconRect, QRect& textRect) const;
    /// \a option may be null, for the normal look.
    virtual void drawIcon(QPainter* painter, const QRect& iconRect, const QStyleOption* option, State state) const;

    State paintState(const QStyleOption& option) const;

private:
    struct Colors
    {
        QColor text;
        QColor border;
        QColor background;
    };

    void setColors(QColor Colors::*part, const QColor& normal, const QColor& hover, const QColor& pressed,
                   const QColor& disabled);
    const Colors& colors(State state) const { return m_colors.at(state); }
    void drawBorder(QPainter* painter, State state) const;
    void drawText(QPainter* painter, const QRect& textRect, State state);
    /// The part of \a textRect that the text has inside the button.
    QRect textRoom(const QRect& textRect) const;
    /// A text that its room cuts keeps its whole in the tooltip, unless the button has a tooltip of its own.
    void keepWholeText(bool cut);

    int m_borderWidth;
    int m_borderRadius = 0;
    int m_spacing;
    BorderStyle m_borderStyle = NoBorder;
    int m_iconPosition = IconLeft;
    ContentAlignment m_contentAlignment = ContentCentred;
    std::map<State, Colors> m_colors = {{Normal, {}}};
    bool m_toolTipIsText = false;
};
