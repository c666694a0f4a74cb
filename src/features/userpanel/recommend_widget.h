#pragma once

#include "features/userpanel/recommend_web_wnd.h"

#include <QPointer>
#include <QWidget>

class KEasyFlatIconButton;
class KLiteClickableLabel;

/// The header's tip with the day's recommendation: a link whose click offers the membership, opens a page in a window
/// of its own or in the suite's browser, and a close button that shows under the pointer.
class NarvBoxRecommendWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxRecommendWidget(QWidget* parent = nullptr);

    KLiteClickableLabel* linkLabel() const { return m_linkLabel; }
    KEasyFlatIconButton* closeButton() const { return m_closeButton; }
    NarvBoxRecommendWebWnd* webWindow() const { return m_webWindow; }
    /// Whether the tip holds data that may be shown.
    bool holdsData() const { return m_shown; }

public slots:
    void onRecommendDataUpdate(bool accepted, bool changed);
    void onUserLoginStatusChange(bool loggedIn);
    void onRecommendTextClicked();
    void onCloseBtnClicked(bool checked = false);
    void OnSearchCtrlEditStateChanged(bool editing);
    void OnNarvBoxClosed();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    static QString today();

    KLiteClickableLabel* m_linkLabel = nullptr;
    KEasyFlatIconButton* m_closeButton = nullptr;
    QPointer<NarvBoxRecommendWebWnd> m_webWindow;
    bool m_shown = false;
    bool m_showReported = false;
    QString m_dataDay;
};
