/*
 * Builds a fixed page in its constructor: a picture, a title and a wrapped explanation, stacked
 * and centred. Fonts and colours come from the theme class that bears the widget's class name, and
 * sizes go through px().
 */
#include "uikit/guides/desktop_sync_empty_page.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/guide_look.h"

#include <QLabel>
#include <QVBoxLayout>

using narvbox::guides::applyText;

namespace {

/// Long enough lines for the explanation, which wraps.
constexpr int kTextWidth = 360;

} // namespace

NarvBoxDesktopSyncEmptyGuideWidget::NarvBoxDesktopSyncEmptyGuideWidget(QWidget* parent)
    : QWidget(parent)
{
    narvbox::guides::applyBackground(this);
    // Inside a constructor this is the name of this very class, even when a derived object is
    // being built.
    const QString themeClass = metaObject()->className();

    auto* picture = new QLabel(this);
    // The size has to be fixed first, as the pixmap below is requested in the label's size.
    picture->setFixedSize(px(160, 84));
    picture->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("empty_desktop_file_guide")
                           .pixmap(picture->size(), QIcon::Normal, QIcon::Off));

    auto* title = new QLabel(tr("No desktop files"), this);
    title->setFixedHeight(px(22));
    title->setAlignment(Qt::AlignCenter);
    applyText(title, themeClass, "text-title", true);

    auto* text = new QLabel(tr("After the desktop cloud synchronization is enabled,the files on the desktop of this "
                               "computer will be synchronized to yourNARV cloud space, and you can access these "
                               "files on other devices"),
                            this);
    // Wrapping and the theme font must both be set before heightForWidth() is asked below, or the
    // fixed height would not match the text.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    applyText(text, themeClass, "text-sub-title", true);
    // A centred label gets its size hint, which knows nothing of wrapping.
    text->setFixedSize(px(kTextWidth), text->heightForWidth(px(kTextWidth)));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // This stretch and the one at the end share the spare height equally and so keep the block in
    // the middle.
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
}
