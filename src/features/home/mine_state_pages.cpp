#include "features/home/mine_state_pages.h"

#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/loading_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kPictureSize = 96;

/// The background of the theme class named after the widget's class.
void paintBackground(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    const QColor background = KDrawHelper::getColorFromTheme(widget->metaObject()->className(), "background");
    if (!background.isValid())
        return;
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Window, background);
    widget->setPalette(colors);
}

QLabel* createText(const QWidget* page, const QString& property, const QString& text, const QFont& font)
{
    const QString className = page->metaObject()->className();
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    if (const QColor color = KDrawHelper::getColorFromTheme(className, property); color.isValid()) {
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, color);
        label->setPalette(colors);
    }
    return label;
}

QLabel* createPicture(const QString& icon)
{
    auto* picture = new QLabel;
    picture->setFixedSize(px(kPictureSize, kPictureSize));
    picture->setPixmap(KDrawHelper::loadIcon(icon).pixmap(picture->size()));
    return picture;
}

} // namespace

void KNewMineLoadingWidget::delayInit()
{
    paintBackground(this);
    auto* animation = new KMovieLabel;
    animation->setFixedSize(px(48, 48));
    animation->setMovieFile(QStringLiteral("res:/gif/narvbox_loading_2.gif"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(px(8));
    layout->addStretch();
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addWidget(createText(this, "text-title", tr("Loading"), KLiteStyle::font(14)), 0, Qt::AlignHCenter);
    layout->addStretch();
}

void KNewMineErrorWidget::delayInit()
{
    paintBackground(this);
    auto* retry = new QPushButton(tr("Retry"));
    retry->setObjectName("KNewMineErrorWidget-RetryButton");
    retry->setDefault(true);
    retry->setMinimumSize(px(96, 32));
    setFocusProxy(retry);
    connect(retry, &QPushButton::clicked, this, &KNewMineErrorWidget::sigLoginBtnClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(24, 0, 24, 24));
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(createPicture("private_error"), 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(createText(this, "text-title", tr("Load error"), KLiteStyle::font(15, QFont::DemiBold)));
    layout->addSpacing(px(4));
    layout->addWidget(createText(
        this, "text-hint", tr("The home page could not be shown. Your files are not affected. Try again in a moment."),
        KLiteStyle::font()));
    layout->addSpacing(px(16));
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
}
