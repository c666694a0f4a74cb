#pragma once

#include <QLabel>

/// A label of plain text that reports presses and clicks, as links and captions of panels do. Its text takes the
/// palette's Text colour, Highlight under the pointer and Link while pressed. It may shorten its text with an ellipsis
/// to its width, keeping the whole text for text().
class KLiteClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    /// With \a pointing, the pointing hand shows over the label; the arrow otherwise.
    void setHoverCursorMode(bool pointing);
    void setAutoElide(bool elide);
    /// 0 never underlines the text, 1 while the pointer is over the label.
    void setUnderlineMode(int mode);
    /// Whether the text shown is shorter than the whole text.
    bool isTextElided() const;

signals:
    void labelPressed();
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showText();
    void setUnderline(bool underline);

    QString m_text;
    bool m_autoElide = false;
    int m_underlineMode = 1;
    bool m_pressed = false;
};
