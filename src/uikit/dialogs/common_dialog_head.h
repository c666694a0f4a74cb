#pragma once

#include "uikit/widgets/flat_button.h"

#include <QIcon>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;

/// The restore-maximise title button: the maximise icon while its window is in the normal state, the restore icon
/// while it is maximised.
class KCommonRestoreButton : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    explicit KCommonRestoreButton(QWidget* parent = nullptr);

    void setIcons(const QIcon& maxIcon, const QIcon& restoreIcon);
    void showWindowMaximized(bool maximized);

private:
    QIcon m_maxIcon;
    QIcon m_restoreIcon;
};

/// Minimise, restore-maximise and close, from left to right.
class KCommonTitleButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit KCommonTitleButtonGroup(QWidget* parent = nullptr);

    KCommonRestoreButton* restoreMaxButton() const { return m_restoreMaxButton; }

public slots:
    void onMinBtnClicked() { emit minBtnClicked(); }
    void onRestoreMaxBtnClicked() { emit restoreMaxBtnClicked(); }
    void onCloseBtnClicked() { emit closeBtnClicked(); }

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();

private:
    QHBoxLayout* m_layout;
    KCommonRestoreButton* m_restoreMaxButton;
};

/// The head bar of an application window: logo, title, an optional feedback button and the title buttons. Dragging
/// its own surface moves the window, and a double click on it maximises or restores the window.
class NarvBoxCommonDlgHeadWidget : public QWidget
{
    Q_OBJECT

public:
    NarvBoxCommonDlgHeadWidget(bool feedbackVisible, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setDefaultLogo();
    void setFeedbackButtonVisible(bool visible);
    void setRestoreMaxButtonVisible(bool visible);
    void showWindowMaximized(bool maximized);

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();
    void feedbackBtnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_titleLabel;
    KCommonTitleButtonGroup* m_buttonGroup;
    QLabel* m_logoLabel;
    NarvBoxFlatButton* m_feedbackButton;
    std::optional<QPoint> m_pressPoint;
};
