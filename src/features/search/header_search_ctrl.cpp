#include "features/search/header_search_ctrl.h"

#include "core/core_base.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/accessible_role.h"
#include "uikit/widgets/focus_frame.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace Draw = PyraLiteUi::KDrawHelper;

NarvBoxLineEditWidget::NarvBoxLineEditWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(px(28));
}

NarvBoxLineEditWidget::~NarvBoxLineEditWidget() = default;

void NarvBoxLineEditWidget::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    const int radius = Draw::getHintFromTheme(themeClass, "borderRadius", 0);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    Draw::KDrawBackGroundExArgs args;
    args.roundFlags = Draw::RoundAll;
    args.borderRadius = radius;
    Draw::drawBackGround(&painter, rect(), themeClass, option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);

    QRect rest = rect();
    kuiopt::cutRectLeft(rest, px(16));
    const QRect iconRect = kuiopt::cutRectLeft(rest, px(16, 16));
    kuiopt::cutRectLeft(rest, px(12));
    const QIcon icon = Draw::loadIcon("narvbox_search_icon");
    if (!icon.isNull())
        icon.paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.setFont(font());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor("#B4B8C7"));
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(tr("Search for documents"), Qt::ElideRight, rest.width()));

    // The box takes the focus, and its face shows it.
    QStyleOption box;
    box.initFrom(parentWidget());
    narvbox::drawKeyboardFocusFrame(&painter, box, rect(), radius);
}

VranBoxSearchCtrl::VranBoxSearchCtrl(QWidget* parent)
    : QWidget(parent)
    , m_face(new NarvBoxLineEditWidget(this))
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab and opened by Return or Space, as a button; its hint, which a narrow header cuts, is its name
    // and its tooltip.
    setFocusPolicy(Qt::StrongFocus);
    narvbox::setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(NarvBoxLineEditWidget::tr("Search for documents"));
    setToolTip(accessibleName());
    m_face->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_face);
    setMinimumWidth(px(kMinimumWidth));
}

VranBoxSearchCtrl::~VranBoxSearchCtrl() = default;

void VranBoxSearchCtrl::mousePressEvent(QMouseEvent*)
{
    openSearch();
}

void VranBoxSearchCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return QWidget::keyPressEvent(event);
    openSearch();
}

void VranBoxSearchCtrl::focusInEvent(QFocusEvent* event)
{
    m_face->update();
    QWidget::focusInEvent(event);
}

void VranBoxSearchCtrl::focusOutEvent(QFocusEvent* event)
{
    m_face->update();
    QWidget::focusOutEvent(event);
}

void VranBoxSearchCtrl::openSearch()
{
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMiniSearch(true, false);
}
