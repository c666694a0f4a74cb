#pragma once

#include <QTimer>
#include <QWidget>

class KNarvBoxWindowTitleButtonGroup;
class NarvBoxEntUserInfoMenu;
class NarvBoxRecommendWidget;
class NarvBoxUserInfoWidget;
class QHBoxLayout;
class VranBoxSearchCtrl;

/// The strip across the top of the main window: the logo and title, the user area and the window's buttons. Its empty
/// background is the window's caption, by which the frameless window is dragged. The user menu opens while the pointer
/// rests on the user area, and closes soon after the pointer has left both.
class NarvBoxHeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxHeaderBar(QWidget* parent);
    ~NarvBoxHeaderBar() override;

    KNarvBoxWindowTitleButtonGroup* titleButtons() const { return m_titleButtons; }
    /// Null when the product has no search in the header.
    VranBoxSearchCtrl* searchCtrl() const { return m_searchCtrl; }
    NarvBoxUserInfoWidget* userArea() const { return m_userArea; }
    NarvBoxEntUserInfoMenu* userMenu() const { return m_userMenu; }
    NarvBoxRecommendWidget* recommendTip() const { return m_recommendTip; }

public slots:
    /// Asks for the storage figures, once the window has been seen.
    void onMainWindowFirstShown();
    void onAvatarHovered();
    /// Closes the user menu unless the pointer rests on the user area.
    void onTimeout();
    void onMenuEntered();

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUi();
    void showUserMenu();
    bool isPointerOnUserArea() const;

    KNarvBoxWindowTitleButtonGroup* m_titleButtons;
    NarvBoxUserInfoWidget* m_userArea = nullptr;
    /// Hidden while there is no recommendation of the day.
    NarvBoxRecommendWidget* m_recommendTip = nullptr;
    /// Has no parent, so that it is a window of its own.
    NarvBoxEntUserInfoMenu* m_userMenu = nullptr;
    QTimer m_hoverTimer;
    /// Only where the product offers the header's search.
    VranBoxSearchCtrl* m_searchCtrl = nullptr;
};
