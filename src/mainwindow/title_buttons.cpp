/*
 * Builds the header's window buttons with one shared look and reports each press before passing it
 * on as a signal. The maximise button is a class of its own because its icon follows the main
 * window's state, which it reads again at each change. The group does nothing to the window
 * itself, so its signals need a listener.
 */
#include "mainwindow/title_buttons.h"

#include "core/core_base.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QHBoxLayout>

namespace {

constexpr int kButtonSize = 28;
constexpr int kIconSize = 16;
constexpr int kRadius = 4;

/// The common look; \a iconOwner is the object whose theme area recolours the icon.
void dress(NarvBoxFlatButton* button, const char* spyName, const QString& icon, const QObject* iconOwner)
{
    button->setFixedSize(px(kButtonSize, kButtonSize));
    button->setBorderRadius(px(kRadius));
    button->setIconSize(px(kIconSize, kIconSize));
    // An empty name leaves the icon to the caller, as for the maximise button, which switches
    // between two.
    if (!icon.isEmpty())
        button->setIcon(PyraLiteUi::KDrawHelper::loadThemeIcon(icon, iconOwner));
    button->setProperty("qtspyName", QLatin1String(spyName));
    // One colour at three strengths: fully transparent, then alpha 10 and alpha 20 out of 255, so
    // whatever lies behind the button shows through.
    const QColor shade(127, 133, 165);
    button->setBackgroundColors(QColor(0, 0, 0, 0), QColor(shade.red(), shade.green(), shade.blue(), 10),
                                QColor(shade.red(), shade.green(), shade.blue(), 20));
}

// The three buttons share one event name and differ only in the target value.
void reportClick(const char* target)
{
    narvbox::postUsageEvent("narvbox_mainbox_click", {{"target", target}});
}

} // namespace

KWindowRestoreMaxButton::KWindowRestoreMaxButton(QWidget* parent)
    : NarvBoxFlatButton(parent)
    , m_maxIcon(PyraLiteUi::KDrawHelper::loadThemeIcon("narvbox_window_maxbutton", this))
    , m_restoreIcon(PyraLiteUi::KDrawHelper::loadThemeIcon("narvbox_window_restorebutton", this))
{
    dress(this, "narvbox_restoreBtn", {}, this);
    setAccessibleName(tr("Maximize"));
    // Called by hand once, since the signal reports only later changes and the button would start
    // without an icon. Both icons are loaded by then, in the initialiser list.
    onWindowStateChange();
    // With no main window yet, no connection is made, and the button keeps the maximise icon
    // unless the slot is called directly.
    if (const NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::windowStateChange, this, &KWindowRestoreMaxButton::onWindowStateChange);
}

void KWindowRestoreMaxButton::onWindowStateChange()
{
    const NarvBoxMainWindowBase* window = narvbox::mainWindow();
    m_showsRestore = window && window->isMaximized();
    setIcon(m_showsRestore ? m_restoreIcon : m_maxIcon);
}

KNarvBoxWindowTitleButtonGroup::KNarvBoxWindowTitleButtonGroup(QWidget* parent)
    : QWidget(parent)
{
    auto* minimize = new NarvBoxFlatButton(this);
    dress(minimize, "narvbox_minBtn", "narvbox_window_minbutton", this);
    minimize->setAccessibleName(tr("Minimize"));
    minimize->setToolTip(tr("Minimize"));
    auto* restoreMax = new KWindowRestoreMaxButton(this);
    auto* close = new NarvBoxFlatButton(this);
    dress(close, "narvbox_maxBtn", "narvbox_window_closebutton", this);
    close->setAccessibleName(tr("Close"));
    close->setToolTip(tr("Close"));

    connect(minimize, &QAbstractButton::clicked, this, &KNarvBoxWindowTitleButtonGroup::onMinBtnClicked);
    connect(restoreMax, &QAbstractButton::clicked, this, &KNarvBoxWindowTitleButtonGroup::onRestoreMaxBtnClicked);
    connect(close, &QAbstractButton::clicked, this, &KNarvBoxWindowTitleButtonGroup::onCloseBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(4));
    layout->addWidget(minimize);
    layout->addWidget(restoreMax);
    layout->addWidget(close);
    // The layout gives a hidden widget neither room nor spacing, so before scaling the group is 60
    // wide: 28 + 4 + 28. An explicit hide also holds when the group itself is shown.
    restoreMax->hide();
}

void KNarvBoxWindowTitleButtonGroup::onMinBtnClicked()
{
    reportClick("minbtn");
    emit minBtnClicked();
}

void KNarvBoxWindowTitleButtonGroup::onRestoreMaxBtnClicked()
{
    reportClick("restoremaxbtn");
    emit restoreMaxBtnClicked();
}

// The report goes first, so it is already posted when a listener starts to act on the close.
void KNarvBoxWindowTitleButtonGroup::onCloseBtnClicked()
{
    reportClick("closebtn");
    emit closeBtnClicked();
}
