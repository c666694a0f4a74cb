#pragma once

#include "uikit/widgets/flat_button.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

class QLabel;

/// Lets the person drag a frameless window by its top part, and brings it back onto the screen when let go.
class WidgetResizeHelper : public QObject
{
    Q_OBJECT

public:
    WidgetResizeHelper(QObject* parent, QWidget* host);

    void setMovable(bool movable);
    void setResizable(bool resizable);
    /// Presses this far from the top start a drag.
    void setTitleHeight(int height) { m_titleHeight = std::max(0, height); }

    /// The host's geometry moved inside \a available: capped to its size, then pushed in from the edges.
    static QRect keptInside(QRect geometry, const QRect& available);

signals:
    void sigHostWidgetGeometryChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_host;
    bool m_movable = true;
    bool m_resizable = true;
    int m_titleHeight = 0;
    bool m_pressed = false;
    bool m_moving = false;
    QPoint m_dragOffset;
};

class NarvBoxMiniMsgBoxButton : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    using NarvBoxFlatButton::NarvBoxFlatButton;
};

/// A label that elides one line or wraps at any place, and asks for the height of its wrapped lines.
class NarvBoxMiniMsgBoxLabel : public QWidget
{
    Q_OBJECT

public:
    enum Mode { OneLine = 1, Wrapped = 2 };

    explicit NarvBoxMiniMsgBoxLabel(QWidget* parent);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setMode(int mode);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_mode == Wrapped; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
    QColor m_color;
    int m_mode = OneLine;
    QSize m_lastSize;
};

/// One kind of message box.
struct NarvBoxMiniMsgBoxConfig
{
    int width = 0;
    bool iconVisible = false;
    bool ignoreVisible = false;
    QString title;
    QString text;
    QColor titleColor;
    QString actionText;
    QString ignoreText;
};

/// The mini search window's small message box about content search. It answers once, just before it closes, and
/// deletes itself.
class NarvBoxMiniMsgBox : public QDialog
{
    Q_OBJECT

public:
    enum Kind { EnableContentSearch = 2, EnableContentSearchFailed = 3 };

    NarvBoxMiniMsgBox(QWidget* parent, int kind);

    static NarvBoxMiniMsgBoxConfig config(int kind);

    NarvBoxMiniMsgBoxLabel* titleLabel() const { return m_title; }
    NarvBoxMiniMsgBoxLabel* textLabel() const { return m_text; }
    NarvBoxMiniMsgBoxButton* actionButton() const { return m_action; }
    NarvBoxMiniMsgBoxButton* ignoreButton() const { return m_ignore; }
    NarvBoxMiniMsgBoxButton* closeButton() const { return m_close; }
    QLabel* iconPlace() const { return m_icon; }

signals:
    void sigMsgBoxClose(QDialog::DialogCode code);

public slots:
    void onCloseBtnClicked() { answer(QDialog::Rejected); }
    void onIgnoreBtnClicked() { answer(QDialog::Rejected); }
    void onActionBtnClicked() { answer(QDialog::Accepted); }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply(const NarvBoxMiniMsgBoxConfig& row);
    void answer(QDialog::DialogCode code);
    static void setButtonText(NarvBoxMiniMsgBoxButton* button, const QString& text);

    NarvBoxMiniMsgBoxButton* m_close;
    NarvBoxMiniMsgBoxButton* m_action;
    NarvBoxMiniMsgBoxButton* m_ignore;
    QLabel* m_icon;
    NarvBoxMiniMsgBoxLabel* m_title;
    NarvBoxMiniMsgBoxLabel* m_text;
    bool m_answered = false;
};
