#pragma once

#include "uikit/widgets/flat_button.h"

#include <QWidget>

class NarvBoxMiniSearchRecordWidget;
class NarvBoxMiniSearchStateWidget;
class NarvboxMiniSearchListView;
class QStackedLayout;
class QStackedWidget;

/// A tab button of the mini search results; the selected one is disabled.
class NarvBoxMiniSearchDocButton : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    using NarvBoxFlatButton::NarvBoxFlatButton;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected)
    {
        m_selected = selected;
        setEnabled(!selected);
        update();
    }

private:
    bool m_selected = false;
};

/// The strip of the result tabs, with a line along its bottom.
class NarvBoxMiniTabBtnAreaWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The mini search window below its search bar: the search records while nothing is searched, one searching page
/// while every search runs, and otherwise the three result tabs, each a list or a page that says why there is none.
class NarvBoxMiniSearchBodyWidget : public QWidget
{
    Q_OBJECT

public:
    enum class ResultTab { Cloud = 0, Local = 1, Content = 2 };

    NarvBoxMiniSearchBodyWidget(QWidget* parent, const QString& entryTag);

    ResultTab currentTab() const;
    /// For the window and the tests.
    QWidget* currentPage() const;
    QWidget* recordPage() const;
    QWidget* resultsPage() const { return m_results; }
    QWidget* searchingPage() const { return m_globalPage; }
    NarvBoxMiniSearchStateWidget* statePage(ResultTab tab) const;
    /// Whether the tab shows its list rather than its state page.
    bool showsList(ResultTab tab) const;
    NarvBoxMiniSearchDocButton* tabButton(ResultTab tab) const;

signals:
    void tryInitPlinthsoso();
    void tryOpenContentSearch(const QString& source);
    void refreshContentSearchStatus();

public slots:
    void onSearchStateChange(int state);
    void onContentSearchStatusChange(int status);
    void onCloudDocBtnClicked() { selectTab(ResultTab::Cloud); }
    void onLocalDocBtnClicked() { selectTab(ResultTab::Local); }
    void onContentDocBtnClicked() { selectTab(ResultTab::Content); }
    void onChangeToLocalTab() { selectTab(ResultTab::Local); }
    void onStateWidgetLinkLabelClicked(int state);

private:
    struct Tab
    {
        NarvBoxMiniSearchDocButton* button = nullptr;
        QStackedWidget* page = nullptr;
        NarvboxMiniSearchListView* list = nullptr;
        NarvBoxMiniSearchStateWidget* state = nullptr;
    };

    NarvBoxMiniSearchDocButton* makeTabButton(const QString& text);
    void makeTab(ResultTab tab, const QString& name, const QString& linkText);
    void selectTab(ResultTab tab);
    void showState(ResultTab tab, int state, const QString& linkText = {});
    void showList(ResultTab tab);
    void evaluateLocal(int state);
    void evaluateCloud(int state);
    void evaluateContent(int state);
    const Tab& tab(ResultTab which) const { return m_tabs[int(which)]; }

    QString m_entryTag;
    QStackedLayout* m_pages;
    NarvBoxMiniSearchRecordWidget* m_records;
    QWidget* m_results;
    QWidget* m_globalPage;
    NarvBoxMiniSearchStateWidget* m_globalState;
    QStackedWidget* m_tabStack;
    Tab m_tabs[3];
};
