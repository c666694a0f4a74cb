/*
 * Builds the caption row of a frameless window and turns mouse input on it into signals; the
 * window itself is minimised, maximised or closed by whoever listens. A click on a title button
 * passes through the button group's slot and signal to the head's own signal, and a double click
 * on the bar enters the same path as the restore-maximise button. State comes back the other way,
 * through showWindowMaximized(), which changes that button's looks alone. Dragging is the
 * exception: the mouse handlers share m_pressPoint and hand the move to os::startWindowMove()
 * directly.
 */
#include "uikit/dialogs/common_dialog_head.h"

#include "core/helpers/switches.h"
#include "platform/os/window_move.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

// None of these is applied raw: each passes through px() where it is used, and a new use has to do
// the same to stay in proportion.
constexpr int kIconSize = 16;
constexpr int kTitleButtonSize = 20;
constexpr int kButtonRadius = 4;
constexpr int kTitlePixelSize = 14;

/// No background until hovered.
void setTitleButtonColors(NarvBoxFlatButton* button)
{
    // The last number of each colour is its opacity out of 255, so 0 lets the bar show through, 10
    // covers about 4 % and 20 about 8 %. One tint therefore suits whatever background the theme
    // gives.
    button->setBackgroundColors(QColor(0, 0, 0, 0), QColor(127, 133, 165, 10), QColor(127, 133, 165, 20));
}

void setUpTitleButton(NarvBoxFlatButton* button, const QString& toolTip)
{
    // A button of 20 around an icon of 16 leaves 2 on each side for the hover background.
    button->setFixedSize(px(kTitleButtonSize, kTitleButtonSize));
    button->setBorderRadius(px(kButtonRadius));
    button->setIconSize(px(kIconSize, kIconSize));
    button->setToolTip(toolTip);
    // An icon alone names nothing to a screen reader.
    button->setAccessibleName(toolTip);
    // Tab reaches the button, but a click leaves the focus where it was in the window's content.
    button->setFocusPolicy(Qt::TabFocus);
    setTitleButtonColors(button);
}

bool usesAssistantDriveLogo()
{
    return narvbox::NarvBoxHelper::isSyncAssistantMode()
           && qzr::kcmc::support("NarvBoxCommonDialogIconUseAssistantDrive");
}

} // namespace

KCommonRestoreButton::KCommonRestoreButton(QWidget* parent)
    : NarvBoxFlatButton(parent)
{
}

void KCommonRestoreButton::setIcons(const QIcon& maxIcon, const QIcon& restoreIcon)
{
    m_maxIcon = maxIcon;
    m_restoreIcon = restoreIcon;
    // New icons start in the normal state, so a caller that sets them while the window is
    // maximised must call showWindowMaximized(true) afterwards.
    showWindowMaximized(false);
}

void KCommonRestoreButton::showWindowMaximized(bool maximized)
{
    // Icon and tip name what a click will do, not the present state: a maximised window offers
    // "Restore".
    setIcon(maximized ? m_restoreIcon : m_maxIcon);
    setToolTip(maximized ? tr("Restore") : tr("Maximize"));
    setAccessibleName(toolTip());
}

KCommonTitleButtonGroup::KCommonTitleButtonGroup(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_restoreMaxButton(new KCommonRestoreButton(this))
{
    auto* minButton = new NarvBoxFlatButton(this);
    setUpTitleButton(minButton, tr("Minimize"));
    minButton->setIcon(Draw::loadThemeIcon("narvbox_window_minbutton", this));
    connect(minButton, &QAbstractButton::clicked, this, &KCommonTitleButtonGroup::onMinBtnClicked);

    // The tip stays empty here because it depends on the window state; setIcons() below fills in
    // "Maximize" through showWindowMaximized(false).
    setUpTitleButton(m_restoreMaxButton, {});
    m_restoreMaxButton->setIcons(Draw::loadThemeIcon("narvbox_window_maxbutton", m_restoreMaxButton),
                                 Draw::loadThemeIcon("narvbox_window_restorebutton", m_restoreMaxButton));
    connect(m_restoreMaxButton, &QAbstractButton::clicked, this, &KCommonTitleButtonGroup::onRestoreMaxBtnClicked);

    auto* closeButton = new NarvBoxFlatButton(this);
    setUpTitleButton(closeButton, tr("Close"));
    closeButton->setIcon(Draw::loadThemeIcon("narvbox_window_closebutton", this));
    connect(closeButton, &QAbstractButton::clicked, this, &KCommonTitleButtonGroup::onCloseBtnClicked);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(px(8));
    m_layout->addWidget(minButton);
    m_layout->addWidget(m_restoreMaxButton);
    m_layout->addWidget(closeButton);
}

NarvBoxCommonDlgHeadWidget::NarvBoxCommonDlgHeadWidget(bool feedbackVisible, QWidget* parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(this))
    , m_buttonGroup(new KCommonTitleButtonGroup(this))
    , m_logoLabel(new QLabel(this))
    , m_feedbackButton(new NarvBoxFlatButton(this))
{
    // While the constructor runs, metaObject() yields this class even when a subclass is being
    // made, so the title's colour and font are looked up under this class's name.
    const QString themeClass = metaObject()->className();
    const QSize iconSize = px(kIconSize, kIconSize);

    m_logoLabel->setFixedSize(iconSize);
    // The logo is chosen once, at construction. A later change of mode does not reach it;
    // setDefaultLogo() is the one way to replace it.
    m_logoLabel->setPixmap(
        Draw::loadIcon(usesAssistantDriveLogo() ? "narvbox_assistant_drive_logo" : "narvbox_logo").pixmap(iconSize));

    // A title may hold any characters: without this QLabel would guess the format and could render
    // markup in it.
    m_titleLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Draw::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Title, Qt::black));
    m_titleLabel->setPalette(palette);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(px(kTitlePixelSize));
    m_titleLabel->setFont(Draw::getFontFromTheme(themeClass, ::KDrawHelper::Prop_Title, titleFont));

    // This button is as small as its icon, 16 against the 20 that setUpTitleButton() fixes, so its
    // setup is written out here.
    m_feedbackButton->setFixedSize(iconSize);
    m_feedbackButton->setBorderRadius(px(kButtonRadius));
    m_feedbackButton->setIcon(Draw::loadThemeIcon("narvbox_feedback", this));
    m_feedbackButton->setIconSize(iconSize);
    m_feedbackButton->setToolTip(tr("feedback"));
    m_feedbackButton->setAccessibleName(m_feedbackButton->toolTip());
    m_feedbackButton->setFocusPolicy(Qt::TabFocus);
    m_feedbackButton->setVisible(feedbackVisible);
    setTitleButtonColors(m_feedbackButton);
    connect(m_feedbackButton, &QAbstractButton::clicked, this, &NarvBoxCommonDlgHeadWidget::feedbackBtnClicked);

    connect(m_buttonGroup, &KCommonTitleButtonGroup::minBtnClicked, this, &NarvBoxCommonDlgHeadWidget::minBtnClicked);
    connect(m_buttonGroup, &KCommonTitleButtonGroup::restoreMaxBtnClicked, this,
            &NarvBoxCommonDlgHeadWidget::restoreMaxBtnClicked);
    connect(m_buttonGroup, &KCommonTitleButtonGroup::closeBtnClicked, this,
            &NarvBoxCommonDlgHeadWidget::closeBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(21, 5, 12, 5));
    layout->setSpacing(px(8));
    layout->addWidget(m_logoLabel);
    // Comes on top of the layout's spacing, so logo and title stand 8 + 4 = 12 apart before
    // scaling.
    layout->addSpacing(px(4));
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(m_feedbackButton);
    layout->addWidget(m_buttonGroup);
}

void NarvBoxCommonDlgHeadWidget::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
}

QString NarvBoxCommonDlgHeadWidget::title() const
{
    return m_titleLabel->text();
}

void NarvBoxCommonDlgHeadWidget::setDefaultLogo()
{
    m_logoLabel->setPixmap(Draw::loadIcon("narvbox_logo").pixmap(px(kIconSize, kIconSize)));
}

void NarvBoxCommonDlgHeadWidget::setFeedbackButtonVisible(bool visible)
{
    // A hidden button takes no room in the layout; the stretch before it absorbs the space and the
    // title buttons stay at the right edge.
    m_feedbackButton->setVisible(visible);
}

void NarvBoxCommonDlgHeadWidget::setRestoreMaxButtonVisible(bool visible)
{
    m_buttonGroup->restoreMaxButton()->setVisible(visible);
}

void NarvBoxCommonDlgHeadWidget::showWindowMaximized(bool maximized)
{
    m_buttonGroup->restoreMaxButton()->showWindowMaximized(maximized);
}

void NarvBoxCommonDlgHeadWidget::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    const int radius = px(4);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // Colours are looked up at every paint, so nothing has to be refreshed here after a theme
    // change but the widget itself.
    painter.setBrush(Draw::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Background, Qt::white));
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setPen(Draw::getColorFromTheme(themeClass, "separator", QColor(0, 0, 0, 15)));
    // QRect::bottom() is the last row inside the widget, row 39 for a height of 40, so the
    // separator is not clipped. It comes after the fill, which would cover it.
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

// The head acts as the window's caption. Labels take no mouse, so a press on the logo or the title lands here too,
// and moves the window as well. The move begins once the mouse has travelled, so that a double click still arrives.
void NarvBoxCommonDlgHeadWidget::mousePressEvent(QMouseEvent* event)
{
    // A stored point means that a left press may still become a drag; other buttons leave it
    // unset.
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
    QWidget::mousePressEvent(event);
}

void NarvBoxCommonDlgHeadWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWindow* handle = window()->windowHandle();
    // The native handle is null until the window has been created. The distance is the sum of both
    // axes: from (10, 10) to (16, 14) is 6 + 4 = 10, enough when the start distance is 10.
    if (m_pressPoint && (event->buttons() & Qt::LeftButton) && handle
        && (event->pos() - *m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the move starts, so that one press starts one move even if the window
        // system keeps the release to itself.
        m_pressPoint.reset();
        os::startWindowMove(handle, event->globalPos());
    }
    QWidget::mouseMoveEvent(event);
}

void NarvBoxCommonDlgHeadWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPoint.reset();
    QWidget::mouseReleaseEvent(event);
}

void NarvBoxCommonDlgHeadWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressPoint.reset();
    if (event->button() == Qt::LeftButton)
        emit restoreMaxBtnClicked();
    QWidget::mouseDoubleClickEvent(event);
}
