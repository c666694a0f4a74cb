#pragma once

#include <QIcon>
#include <QWidget>

namespace KNarvBoxSpace {

/// A row of the add-on's menus: an optional icon and a caption on the theme's background, which follows the mouse.
/// It stands in a QWidgetAction as its default widget. A row whose property "noClickable" is true takes its colours
/// from "KActionDisableWidget" in place of "KActionWidget".
class KActionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KActionWidget(QWidget* parent = nullptr);

    // None of these repaints: set them before the menu shows.
    void setIcon(const QIcon& icon);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextCenter(bool center);
    /// Without the icon's column the caption starts at the left margin.
    void setNoIconIndent(bool noIndent);
    /// All zero stands for the default margins. The widget's own contents margins stay as they are.
    void setContentsMargins(const QMargins& margins);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    /// Between the icon's column and the caption.
    virtual int spacing() const;
    virtual QSize iconSize() const;
    virtual QMargins margins() const;

private:
    QString className() const;
    QFont captionFont() const;
    /// Whether the menu has made this row's action the active one, as the arrow keys do.
    bool isActiveInMenu() const;

    QIcon m_icon;
    QString m_text;
    bool m_textCenter = false;
    QMargins m_customMargins;
    bool m_noIconIndent = false;
};

} // namespace KNarvBoxSpace

/// The thin line between groups of menu rows.
class KSeparatorActionWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
