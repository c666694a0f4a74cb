#pragma once

#include <QCheckBox>
#include <QDialog>

class NarvBoxFlatButton;
class QLabel;

/// The head of the standard message box: the product's logo and name, and a close button.
class NarvboxCommomHeadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvboxCommomHeadWidget(QWidget* parent = nullptr);

public slots:
    void onCloseBtnClicked() { emit closeBtnClicked(); }

signals:
    void closeBtnClicked();

private:
    QLabel* m_iconLabel;
    QLabel* m_titleLabel;
};

/// The standard modal message box: an optional large line, a content text, OK and an optional cancel button. Fill it,
/// then execMsgbox(). It closes when the main window asks its pop-ups to close.
///
/// The content is rich text. Text from outside, such as a file name, goes in through escaped().
class NarvBoxCommonMsgbox : public QDialog
{
    Q_OBJECT

public:
    /// Types that make the box modal.
    enum WindowType { Modeless = 0, Modal = 1, ApplicationModal = 2 };
    /// The button that answers the box, in the accent, or one that declines, outlined.
    enum ButtonKind { Primary, Secondary };

    /// Gives \a button the palette's colours for its kind, as the buttons of every message box have them.
    static void colourButton(NarvBoxFlatButton* button, ButtonKind kind);

    explicit NarvBoxCommonMsgbox(QWidget* parent = nullptr);

    /// A frameless white box of the fixed \a size, in pixels of the screen.
    void setWindowType(int type, const QSize& size);
    /// The large line above the content, as plain text.
    void setText(const QString& text);
    /// Rich text.
    void setContentText(const QString& text) { m_contentText = text; }
    void setOkButton(const QString& text, const QSize& size);
    /// Without a text there is no cancel button.
    void setCancelButton(const QString& text, const QSize& size);

    /// Plain text made safe for the content's rich text; line breaks are kept.
    static QString escaped(const QString& plainText);

    /// Builds the box and runs it: QDialog::Accepted after OK, QDialog::Rejected after anything else.
    int execMsgbox();
    /// Builds the box and shows it without waiting: QDialog::finished() then tells the same.
    void openMsgbox();

public slots:
    void onCloseBtnClicked();
    void onOkBtnClicked();
    void onCancelBtnClicked();
    /// Closes a box that has been shown.
    void onClosePopupWindow();

signals:
    void closeBtnClicked();
    void okBtnClicked();
    void cancelBtnClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void centreOverParent();

    int m_windowType = Modeless;
    NarvboxCommomHeadWidget* m_headWidget = nullptr;
    QString m_text;
    QString m_contentText;
    QString m_okText;
    QSize m_okSize;
    QString m_cancelText;
    QSize m_cancelSize;
    bool m_shown = false;
    bool m_positioned = false;
};

/// The check box of the exit dialog, drawn by a style sheet.
class NarvboxEasyCheckbox : public QCheckBox
{
    Q_OBJECT

public:
    explicit NarvboxEasyCheckbox(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
