/*
 * Builds a static page of a picture, a title and a subtitle, centred in whatever space the page
 * gets. Fonts, text colours and the background are looked up under one theme class; the labels
 * read theirs once, at construction, while the background is looked up at each paint.
 */
#include "mainwindow/default_page.h"

#include "core/helpers/widgets.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

constexpr char kThemeClass[] = "NarvBoxDefaultWidget";

QLabel* themedLabel(const QString& text, const char* property, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The label has to exist first, since its own font and text colour are handed to the theme
    // lookups.
    label->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(kThemeClass, property, label->font()));
    narvbox::NarvBoxHelper::setPaletteColor(label, QPalette::WindowText,
                                            PyraLiteUi::KDrawHelper::getColorFromTheme(
                                                kThemeClass, property, label->palette().color(QPalette::WindowText)));
    return label;
}

} // namespace

NarvBoxDefaultWidget::NarvBoxDefaultWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* picture = new QLabel(this);
    picture->setFixedSize(px(140, 120));
    // An icon may return a pixmap smaller than asked for, so it is scaled to fill the label
    // exactly, even if that changes its proportions.
    picture->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("narvbox_default_page")
                           .pixmap(picture->size())
                           .scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the middle.
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(themedLabel(tr("NARV BOX"), "text-title", this), 0, Qt::AlignHCenter);
    layout->addSpacing(px(6));
    layout->addWidget(themedLabel(tr("Lightweight,Convenient,Easy"), "text-subtitle", this), 0, Qt::AlignHCenter);
    layout->addStretch();
}

void NarvBoxDefaultWidget::paintEvent(QPaintEvent*)
{
    // Without the theme class nothing is painted here, and what lies behind the page stays
    // visible.
    if (!PyraLiteUi::KDrawHelper::hasThemeClass(kThemeClass))
        return;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    PyraLiteUi::KDrawHelper::drawBackGround(&painter, rect(), kThemeClass, option);
}
