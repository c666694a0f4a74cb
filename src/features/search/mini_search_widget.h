#pragma once

#include "uikit/widgets/icon_line_edit.h"
#include "uikit/widgets/shadow_widget.h"

#include <QDialog>
#include <QPointer>
#include <QStackedWidget>

class NarvBoxFlatButton;
class NarvBoxMiniMsgBox;
class NarvBoxMiniSearchBodyWidget;

/// The search field: its own placeholder, which stays away while an input method composes.
class KNarvSearchLineEdit : public KIconLineEdit
{
    Q_OBJECT

public:
    explicit KNarvSearchLineEdit(QWidget* parent = nullptr);

    QString placeholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString m_placeholder;
    bool m_composing = false;
};

/// The capsule around the search field.
class KNarvSearchLineEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNarvSearchLineEditWidget(QWidget* parent = nullptr);

    KNarvSearchLineEdit* lineEdit() const { return m_edit; }

signals:
    void textChanged(const QString& text);
    void afterClearText();

public slots:
    void onLineEditFocusChanged(bool) { update(); }
    void onAfterClearText() { emit afterClearText(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KNarvSearchLineEdit* m_edit;
};

/// The one-line hint about content search: an offer to turn it on, or that it is on.
class KNarvContentSearchTipsWidget : public QStackedWidget
{
    Q_OBJECT

public:
    enum Page { OfferPage = 0, EnabledPage = 1 };

    explicit KNarvContentSearchTipsWidget(QWidget* parent = nullptr);

    NarvBoxFlatButton* openLink() const { return m_open; }

signals:
    void contentSearchOpenBtnClicked();

public slots:
    void onContentSearchOpenBtnClicked();

private:
    NarvBoxFlatButton* m_open;
};

/// The search bar of the mini search window: the field, "Search", the close button and the content-search hint.
class NarvBoxMiniSearchContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxMiniSearchContentWidget(QWidget* parent = nullptr);

    void setEntryTag(const QString& tag) { m_entryTag = tag; }
    void focusField();
    KNarvSearchLineEdit* field() const { return m_field->lineEdit(); }
    KNarvContentSearchTipsWidget* tips() const { return m_tips; }
    NarvBoxFlatButton* searchButton() const { return m_searchButton; }
    NarvBoxFlatButton* closeButton() const { return m_closeButton; }
    QPointer<NarvBoxMiniMsgBox> openMessageBox() const { return m_messageBox; }

signals:
    void startSearch(const QString& text);
    void closeBtnClicked();
    void contentSearchSwitchClicked(const QString& source);
    void showEnableContentSearchMsgBoxReturn(QDialog::DialogCode code);

public slots:
    void onSearchBtnClick();
    void onSearchTextChange(const QString& text);
    void onCloseBtnClicked();
    void onCloseByKeyboard() { onCloseBtnClicked(); }
    void onContentSearchOpenBtnClicked();
    void onSetRecordToSearch(const QString& text);
    void onPrivilegeInfoChange(bool hasRight);
    void onContentSearchStatusChange(int status);
    void onShowEnableContentSearchMsgBox();
    void onShowChangeContentSearchErrorMsgBox();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void postStartSearch(const QString& operate);
    NarvBoxMiniMsgBox* openBox(int kind);

    KNarvSearchLineEditWidget* m_field;
    NarvBoxFlatButton* m_searchButton;
    NarvBoxFlatButton* m_closeButton;
    KNarvContentSearchTipsWidget* m_tips;
    QPointer<NarvBoxMiniMsgBox> m_messageBox;
    QString m_entryTag;
};

/// The mini search window: a small frameless window that searches cloud, local and content results as one typed
/// text. Made once, never destroyed by closing.
class NarvBoxMiniSearchWidget : public NarvBoxShadowWidget
{
    Q_OBJECT

public:
    static constexpr int kContentWidth = 640;
    static constexpr int kBarHeight = 80;
    static constexpr int kFullHeight = 482;

    explicit NarvBoxMiniSearchWidget(QWidget* parent);

    /// Opens, or brings back, the window of the process as \a params ("fromMainWindow", "fromSyncAssistant") say.
    static void showFor(const QVariantMap& params);
    /// Null before the first opening.
    static NarvBoxMiniSearchWidget* current();

    void setPosition(const QString& entryTag) { m_entryTag = entryTag; }
    QString position() const { return m_entryTag; }
    void showAt(const QPoint& centre);
    void showWidget();

    NarvBoxMiniSearchContentWidget* searchBar() const { return m_searchBar; }
    NarvBoxMiniSearchBodyWidget* body() const { return m_body; }

signals:
    void sigCloseByKeyboard();

public slots:
    void onCloseBtnClicked();

protected:
    QWidget* createContentWidget() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void present();

    bool m_firstShow = true;
    QString m_entryTag;
    QWidget* m_central = nullptr;
    NarvBoxMiniSearchContentWidget* m_searchBar = nullptr;
    NarvBoxMiniSearchBodyWidget* m_body = nullptr;
};
