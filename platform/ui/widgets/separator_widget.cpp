#include "platform/ui/widgets/separator_widget.h"

#include "platform/ui/draw_helper.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"

#include <QPainter>

KLiteSperatorWidget::KLiteSperatorWidget(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent)
    , m_orientation(orientation)
{
    const QSizePolicy horizontal(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(orientation == Qt::Horizontal ? horizontal : horizontal.transposed());
}

void KLiteSperatorWidget::setSeparatorMargins(const QMargins& margins)
{
    m_margins = margins;
    updateGeometry();
    update();
}

QSize KLiteSperatorWidget::sizeHint() const
{
    return px(1, 1).grownBy(m_margins);
}

void KLiteSperatorWidget::paintEvent(QPaintEvent*)
{
    const QRect inner = rect().marginsRemoved(m_margins);
    const QRect area = inner.isEmpty() ? rect() : inner;
    const QSize line = m_orientation == Qt::Horizontal ? QSize(area.width(), px(1)) : QSize(px(1), area.height());
    QPainter(this).fillRect(kuiopt::calcCenterRect(area, line),
                            KDrawHelper::getColorFromTheme(metaObject()->className(), KDrawHelper::Prop_Border,
                                                           zoreroz::paletteColor("border")));
}
