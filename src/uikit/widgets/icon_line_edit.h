#pragma once

#include "uikit/widgets/icon_button.h"

#include <QLineEdit>
#include <QTimer>

class QLabel;

/// The clear button of KIconLineEdit, drawn by KIconButton under the theme class of its own name.
class FlatIconButton : public KIconButton
{
    Q_OBJECT

public:
    using KIconButton::KIconButton;
};

/// A search box: a search icon at the left, a clear button at the right while there is text to clear, and a signal
/// when the person has stopped typing.
class KIconLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kStopEditDelayMs = 500;

    explicit KIconLineEdit(QWidget* parent = nullptr);

signals:
    /// 500 ms after the person's last edit, unless Return came first; and after the clear button was used.
    void stopEdited();
    /// True when the edit has gained the focus, false when it has lost it.
    void sigFocusState(bool focused);
    /// A click has given the edit the focus. It comes before sigFocusState(true), so that an owner may count the use
    /// of its search first.
    void sigFocusedByMouse();
    /// The clear button has emptied the text.
    void afterClearText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onStopEdit() { emit stopEdited(); }
    void onTextChanged();
    void onClearText();
    void onTextEdit() { m_editTimer.start(kStopEditDelayMs); }
    void onReturnPressed() { m_editTimer.stop(); }

private:
    QTimer m_editTimer;
    QIcon m_icon;
    QLabel* m_iconLabel;
    FlatIconButton* m_clearButton;
};
