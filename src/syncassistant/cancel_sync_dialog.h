#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace narvbox {

/// The head of the compact window's small dialogs: the product's logo and name, and a close button.
class NarvboxHeadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvboxHeadWidget(QWidget* parent = nullptr);

    void initUi();
    /// The product's name that it shows.
    QString title() const;

signals:
    void closeBtnClicked();

public slots:
    void onCloseBtnClicked() { emit closeBtnClicked(); }

private:
    QLabel* m_logoLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
};

/// Asks before the sync of a folder, or of the desktop, is turned off so that its record can go. It is modal to the
/// window of its owner, stands beside it at the height of the pointer, and ends itself when it closes.
class KCancleSyncFolderDlg : public QWidget
{
    Q_OBJECT

public:
    /// \a owner anchors the dialog; null places it left of \a popupPos.
    KCancleSyncFolderDlg(QWidget* parent, QWidget* owner);

    /// The red headline; plain text.
    void setText(const QString& text) { m_text = text; }
    /// Rich text, whose outside parts the caller has escaped.
    void setContent(const QString& content) { m_content = content; }
    void setOkButton(const QString& text, const QSize& size);
    void setCancelButton(const QString& text, const QSize& size);
    void setDialogSize(const QSize& size);
    void setPopupPos(const QPoint& point) { m_popupPos = point; }
    void showDlg();

signals:
    void closeBtnClicked();
    void okBtnClicked();
    void cancelBtnClicked();

public slots:
    void onCloseBtnClicked();
    void onOkBtnClicked();
    void onCancelBtnClicked();
    /// The main window closes its pop-ups; nobody answered this one.
    void onClosePopupWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initUi();

    QPointer<QWidget> m_owner;
    QString m_text;
    QString m_content;
    QString m_okText;
    QSize m_okSize;
    QString m_cancelText;
    QSize m_cancelSize;
    bool m_shown = false;
    QPoint m_popupPos;
    /// The harmless answer, which has the keyboard when the dialog opens.
    QPointer<QWidget> m_defaultButton;
};

} // namespace narvbox
