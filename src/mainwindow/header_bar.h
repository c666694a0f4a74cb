#pragma once

#include <QWidget>

class KNarvBoxWindowTitleButtonGroup;
class QHBoxLayout;
class VranBoxSearchCtrl;

/// The strip across the top of the main window: the logo and title, the user area and the window's buttons. Its empty
/// background is the window's caption, by which the frameless window is dragged.
class NarvBoxHeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxHeaderBar(QWidget* parent);

    KNarvBoxWindowTitleButtonGroup* titleButtons() const { return m_titleButtons; }
    /// Null when the product has no search in the header.
    VranBoxSearchCtrl* searchCtrl() const { return m_searchCtrl; }

public slots:
    /// Asks for the storage figures, once the window has been seen.
    void onMainWindowFirstShown();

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

    KNarvBoxWindowTitleButtonGroup* m_titleButtons;
    /// Only where the product offers the header's search.
    VranBoxSearchCtrl* m_searchCtrl = nullptr;
};
