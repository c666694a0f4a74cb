#include "platform/ui/lite_style.h"

#include "platform/ui/kuiopt.h"
#include "platform/ui/palette.h"
#include "platform/ui/skin/skin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

using zoreroz::paletteColor;

namespace {

constexpr int cornerRadius = 4;
constexpr int controlHeight = 28;

bool has(const QStyleOption* option, QStyle::State flags)
{
    return (option->state & flags) == flags;
}

bool hasKeyboardFocus(const QStyleOption* option)
{
    return has(option, QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

void drawBox(QPainter* painter, const QRectF& rect, double radius, const QBrush& fill, const QColor& border = {})
{
    const double line = border.isValid() ? px(1) : 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border.isValid() ? QPen(border, line) : QPen(Qt::NoPen));
    painter->setBrush(fill);
    painter->drawRoundedRect(rect.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
    painter->restore();
}

bool isDefaultButton(const QStyleOption* option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton) && has(option, QStyle::State_Enabled);
}

void drawButtonPanel(const QStyleOption* option, QPainter* painter)
{
    const bool down = option->state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = has(option, QStyle::State_Enabled | QStyle::State_MouseOver);
    if (isDefaultButton(option)) {
        const char* fill = down ? "accentPressed" : hovered ? "accentHover" : "accent";
        drawBox(painter, option->rect, px(cornerRadius), paletteColor(fill));
        return;
    }
    const char* fill = down ? "pressed" : hovered ? "hover" : "surface";
    // The focus of the keyboard shows as a ring of two lines in the accent, where its frame is.
    const bool focused = hasKeyboardFocus(option);
    const char* border = focused ? "accent" : has(option, QStyle::State_Enabled) ? "borderStrong" : "border";
    drawBox(painter, option->rect, px(cornerRadius), paletteColor(fill), paletteColor(border));
    if (focused)
        drawBox(painter, QRectF(option->rect).marginsRemoved(QMarginsF(px(1), px(1), px(1), px(1))),
                px(cornerRadius - 1), Qt::NoBrush, paletteColor("accent"));
}

bool isFramed(const QStyleOption* option)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->lineWidth > 0;
}

void drawField(const QStyleOption* option, QPainter* painter, const QBrush& fill)
{
    drawBox(painter, option->rect, px(cornerRadius), fill,
            paletteColor(has(option, QStyle::State_HasFocus) ? "accent" : "borderStrong"));
}

void drawIndicator(const QStyleOption* option, QPainter* painter, bool round)
{
    const QRectF box = option->rect;
    const double radius = round ? box.width() / 2 : px(3);
    const bool enabled = has(option, QStyle::State_Enabled);
    if (!(option->state & (QStyle::State_On | QStyle::State_NoChange))) {
        const bool hovered = enabled && has(option, QStyle::State_MouseOver);
        drawBox(painter, box, radius, paletteColor(enabled ? "surface" : "surfaceAlt"),
                paletteColor(hovered ? "accent" : "borderStrong"));
        return;
    }
    drawBox(painter, box, radius, paletteColor(enabled ? "accent" : "textDisabled"));

    // The mark is drawn in a unit square.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(box.topLeft());
    painter->scale(box.width(), box.height());
    painter->setPen(QPen(paletteColor("onAccent"), round ? 0.2 : 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (round)
        painter->drawEllipse(QPointF(0.5, 0.5), 0.1, 0.1);
    else if (has(option, QStyle::State_NoChange))
        painter->drawLine(QLineF(0.28, 0.5, 0.72, 0.5));
    else
        painter->drawPolyline(QPolygonF({{0.26, 0.52}, {0.43, 0.69}, {0.74, 0.33}}));
    painter->restore();
}

/// A scroll bar is all groove: it has no arrow buttons.
QRect scrollBarPart(const QStyleOptionSlider* bar, QStyle::SubControl part, int shortestSlider)
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    const qint64 share = range > 0 ? qint64(bar->pageStep) * length / (range + bar->pageStep) : length;
    const int slider = std::min(length, std::max(shortestSlider, int(share)));
    const int start = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - slider,
                                                      bar->upsideDown);
    const auto span = [&](int from, int extent) {
        return QStyle::visualRect(bar->direction, bar->rect,
                                  horizontal ? QRect(from, 0, extent, bar->rect.height())
                                             : QRect(0, from, bar->rect.width(), extent));
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return span(0, length);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarSlider:
        return span(start, slider);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + slider, length - start - slider);
    default:
        return {};
    }
}

} // namespace

KLiteStyle::KLiteStyle()
    : QProxyStyle("Fusion")
{
}

void KLiteStyle::install()
{
    auto* style = new KLiteStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(font());

    // A row's icon stays readable on a soft selection.
    QPalette rows = QApplication::palette();
    rows.setColor(QPalette::Highlight, paletteColor("accentSoft"));
    rows.setColor(QPalette::HighlightedText, paletteColor("text"));
    QApplication::setPalette(rows, "QListView");
    QApplication::setPalette(rows, "QTreeView");

    QToolTip::setPalette(QApplication::palette());
    QToolTip::setFont(font(12));
}

QPalette KLiteStyle::standardPalette() const
{
    static constexpr std::pair<QPalette::ColorRole, const char*> roles[] = {
        {QPalette::Window, "surface"},
        {QPalette::Base, "surface"},
        {QPalette::AlternateBase, "surfaceAlt"},
        {QPalette::Button, "surface"},
        {QPalette::WindowText, "text"},
        {QPalette::Text, "text"},
        {QPalette::ButtonText, "text"},
        {QPalette::PlaceholderText, "textMuted"},
        {QPalette::BrightText, "onAccent"},
        {QPalette::Highlight, "accent"},
        {QPalette::HighlightedText, "onAccent"},
        {QPalette::Link, "accent"},
        {QPalette::LinkVisited, "accentPressed"},
        {QPalette::ToolTipBase, "text"},
        {QPalette::ToolTipText, "surface"},
        {QPalette::Light, "surface"},
        {QPalette::Midlight, "hover"},
        {QPalette::Mid, "border"},
        {QPalette::Dark, "borderStrong"},
        {QPalette::Shadow, "textMuted"},
    };
    QPalette palette;
    for (const auto& [role, name] : roles)
        palette.setColor(role, paletteColor(name));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, paletteColor("textDisabled"));
    return palette;
}

QIcon KLiteStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    static const QHash<StandardPixmap, QString> names = {
        {SP_ArrowBack, "style_back"},
        {SP_ArrowForward, "style_forward"},
        {SP_FileDialogToParent, "style_up"},
        {SP_FileDialogNewFolder, "style_new_folder"},
        {SP_FileDialogListView, "style_list_view"},
        {SP_FileDialogDetailedView, "style_detail_view"},
        {SP_ComputerIcon, "style_computer"},
        {SP_DriveHDIcon, "style_drive"},
        {SP_DirIcon, "filetypeicon_folder"},
        {SP_DirHomeIcon, "filetypeicon_folder"},
        {SP_DirLinkIcon, "filetypeicon_folder"},
        {SP_FileIcon, "filetypeicon_other"},
        {SP_FileLinkIcon, "filetypeicon_url"},
        {SP_LineEditClearButton, "style_clear"},
        {SP_MessageBoxInformation, "style_information"},
        {SP_MessageBoxQuestion, "style_question"},
        {SP_MessageBoxWarning, "style_warning"},
        {SP_MessageBoxCritical, "style_error"},
    };
    KLiteSkin* skin = KLiteSkin::current();
    if (skin && skin->getResourceLoader()->hasIcon(names.value(which)))
        return skin->getResourceLoader()->loadIcon(names.value(which));
    return QProxyStyle::standardIcon(which, option, widget);
}

void KLiteStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // The file dialog's columns are as wide as another font would need: each is made as wide as what it shows.
    auto* header = qobject_cast<QHeaderView*>(widget);
    if (!header || header->orientation() != Qt::Horizontal || !qobject_cast<QFileDialog*>(header->window())
        || header->property("columnsFitContents").toBool())
        return;
    header->setProperty("columnsFitContents", true);
    const auto fit = [header] {
        for (int section = 1; section < header->count(); ++section)
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    };
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, fit);
    fit();
}

int KLiteStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return px(10);
    case PM_ScrollBarSliderMin:
        return px(32);
    case PM_ListViewIconSize:
    case PM_SmallIconSize:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return px(16);
    case PM_MessageBoxIconSize:
        return px(32);
    // The indicators scale, and so must the gap beside them.
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return px(8);
    case PM_ToolTipLabelFrameWidth:
    case PM_MenuVMargin:
        return px(4);
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int KLiteStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_UnderlineShortcut:
        return false;
    // Our menus are made of rows that are widgets, in a body of a fixed width: one that does not fit the screen
    // scrolls, rather than breaking into columns that the body cuts off.
    case SH_Menu_Scrollable:
        return true;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize KLiteStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSize tall = base.expandedTo(px(0, controlHeight));
    switch (type) {
    case CT_PushButton:
        return tall.expandedTo({size.width() + px(24), 0});
    case CT_ComboBox:
        return tall + px(4, 0);
    case CT_ItemViewItem:
        return base.expandedTo(px(0, 24));
    case CT_LineEdit:
        return isFramed(option) ? tall : base;
    case CT_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        return item && item->menuItemType == QStyleOptionMenuItem::Separator ? base : tall;
    }
    default:
        return base;
    }
}

QRect KLiteStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The focus ring of a row goes round the whole row, icon included, and inside it, where nothing clips it.
    if (element == SE_ItemViewItemFocusRect)
        return option->rect.adjusted(1, 1, -1, -1);
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    return element == SE_LineEditContents && isFramed(option) ? rect.marginsRemoved(px(4, 0, 4, 0)) : rect;
}

QRect KLiteStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar)
        return scrollBarPart(bar, part, proxy()->pixelMetric(PM_ScrollBarSliderMin, option, widget));
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    return control == CC_ComboBox && part == SC_ComboBoxEditField ? rect.marginsRemoved(px(4, 0, 0, 0)) : rect;
}

void KLiteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        return drawButtonPanel(option, painter);
    case PE_PanelButtonTool:
        if (option->state & (State_Sunken | State_On | State_MouseOver) && has(option, State_Enabled)) {
            drawBox(painter, option->rect, px(cornerRadius),
                    paletteColor(option->state & (State_Sunken | State_On) ? "pressed" : "hover"));
        }
        return;
    case PE_FrameFocusRect:
        if (hasKeyboardFocus(option))
            drawBox(painter, option->rect, px(cornerRadius - 1), Qt::NoBrush, paletteColor("accent"));
        return;
    case PE_FrameLineEdit:
        return drawField(option, painter, Qt::NoBrush);
    case PE_PanelLineEdit:
        if (isFramed(option))
            return drawField(option, painter, option->palette.base());
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorRadioButton:
        return drawIndicator(option, painter, element == PE_IndicatorRadioButton);
    case PE_PanelTipLabel:
        return painter->fillRect(option->rect, option->palette.toolTipBase());
    case PE_PanelScrollAreaCorner:
        return painter->fillRect(option->rect, option->palette.window());
    case PE_PanelMenu:
        // A translucent menu has a shadow border for its frame.
        if (widget && widget->testAttribute(Qt::WA_TranslucentBackground))
            return drawBox(painter, option->rect, px(cornerRadius), option->palette.base());
        return drawBox(painter, option->rect, 0, option->palette.base(), paletteColor("borderStrong"));
    case PE_Frame:
        return drawBox(painter, option->rect, 0, Qt::NoBrush, paletteColor("border"));
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KLiteStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_PushButtonLabel && isDefaultButton(option)) {
        QStyleOptionButton label = *static_cast<const QStyleOptionButton*>(option);
        label.palette.setColor(QPalette::ButtonText, paletteColor("onAccent"));
        if (hasKeyboardFocus(option))
            drawBox(painter, option->rect.marginsRemoved(px(1, 1, 1, 1)), px(2), Qt::NoBrush, paletteColor("onAccent"));
        return QProxyStyle::drawControl(element, &label, painter, widget);
    }
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); element == CE_MenuItem && item) {
        if (item->menuItemType == QStyleOptionMenuItem::Separator && item->text.isEmpty())
            return painter->fillRect(kuiopt::calcVCenterRect(item->rect.marginsRemoved(px(8, 0, 8, 0)), px(1)),
                                     paletteColor("border"));
        if (has(item, State_Selected | State_Enabled))
            drawBox(painter, item->rect.marginsRemoved(px(4, 0, 4, 0)), px(cornerRadius), paletteColor("hover"));
        QStyleOptionMenuItem plain = *item;
        plain.state &= ~(State_Selected | State_Sunken);
        return QProxyStyle::drawControl(element, &plain, painter, widget);
    }
    if (element == CE_HeaderSection) {
        painter->fillRect(option->rect, option->palette.base());
        painter->fillRect(option->rect.adjusted(0, option->rect.height() - px(1), 0, 0), paletteColor("border"));
        return;
    }
    if (element == CE_ProgressBarGroove)
        return drawBox(painter, option->rect, px(cornerRadius), paletteColor("pressed"));
    if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        element == CE_ProgressBarContents && bar && bar->maximum > bar->minimum && bar->orientation == Qt::Horizontal) {
        QRect done = option->rect;
        done.setWidth(sliderPositionFromValue(bar->minimum, bar->maximum, bar->progress, done.width()));
        return drawBox(painter, done, px(cornerRadius), option->palette.highlight());
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void KLiteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    const QRect slider =
        proxy()->subControlRect(control, option, SC_ScrollBarSlider, widget).marginsRemoved(px(2, 2, 2, 2));
    const bool active = option->state & (State_Sunken | State_MouseOver);
    painter->fillRect(option->rect, option->palette.window());
    drawBox(painter, slider, std::min(slider.width(), slider.height()) / 2.0,
            paletteColor(active ? "textDisabled" : "borderStrong"));
}
