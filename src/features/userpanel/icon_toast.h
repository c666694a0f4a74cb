#pragma once

#include <QWidget>

class QLabel;

/// A dark note with an optional icon, in a window of its own over its parent for a moment, with a soft shadow: the
/// confirmation that the user id was copied.
class KIconToast : public QWidget
{
    Q_OBJECT

public:
    enum Type { Normal = 0, Success = 1, Error = 2 };

    /// \a type other than those of Type shows no icon.
    KIconToast(QWidget* parent, int type);

    void setText(const QString& text);
    QString text() const { return m_text; }
    /// Whether an icon stands before the text.
    bool hasIcon() const;
    /// The blur of the shadow in pixels of the screen; the background stays inside it.
    void applyShadow(int blurRadius);
    /// Shows the note at the top centre of its parent, 120 pixels down, for \a showUp + \a stay + \a showOff
    /// milliseconds; without a parent, in the middle of the screen.
    void showAnchored(int showUp, int stay, int showOff);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Where the window goes, at its present size.
    QPoint anchoredPlace() const;

    QString m_text;
    QColor m_shadowColor;
    int m_shadowWidth = 0;
    int m_type;
    QLabel* m_icon;
    QLabel* m_label;
};
