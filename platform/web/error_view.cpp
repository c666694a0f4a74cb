/*
 * Builds the native view that replaces a page which failed to load: a picture, a title, a fixed
 * hint and the buttons. Retrying is only signalled, and the owner has to do the loading, while the
 * close button acts on the enclosing window directly.
 */
#include "platform/web/error_view.h"

#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

void setColor(QWidget* widget, QPalette::ColorRole role, const QString& paletteRole)
{
    // The palette is changed in a copy, so the widget's other colour roles stay as they are.
    QPalette colors = widget->palette();
    colors.setColor(role, zoreroz::paletteColor(paletteRole));
    widget->setPalette(colors);
}

QLabel* createLabel(const QString& text, const QFont& font, const QString& paletteRole)
{
    // The label starts without a parent; the layout that it is added to gives it one, and with it
    // an owner.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    setColor(label, QPalette::WindowText, paletteRole);
    return label;
}

} // namespace

KxWebErrorView::KxWebErrorView(QWidget* parent)
    : QWidget(parent)
    , m_title(createLabel(defaultTitle(), KLiteStyle::font(15, QFont::DemiBold), "text"))
    , m_close(new QPushButton(tr("Close"), this))
{
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, "surface");

    auto* picture = new QLabel;
    picture->setPixmap(KDrawHelper::loadIcon("web_load_error").pixmap(px(48, 48)));

    auto* retry = new QPushButton(tr("Try again"));
    retry->setObjectName("retry");
    retry->setDefault(true);
    // Giving the focus to the view puts it on the retry button, so the keyboard works at once.
    setFocusProxy(retry);
    connect(retry, &QPushButton::clicked, this, &KxWebErrorView::retryRequested);
    // Hidden explicitly, so that showing the view does not show it too; setClosable() decides.
    m_close->hide();
    connect(m_close, &QPushButton::clicked, this, [this] { window()->close(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(8));
    buttons->addStretch();
    buttons->addWidget(retry);
    buttons->addWidget(m_close);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(24, 24, 24, 40));
    layout->setSpacing(px(8));
    // The stretches above and below centre the content, and the bottom margin of 40 against 24 at
    // the top lifts it by half the difference, 8.
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(m_title);
    layout->addWidget(createLabel(tr("Your files are not affected. If this keeps happening, restart Narvbox."),
                                  KLiteStyle::font(), "textMuted"));
    layout->addSpacing(px(8));
    layout->addLayout(buttons);
    layout->addStretch();
}

QString KxWebErrorView::defaultTitle()
{
    return tr("This page could not be shown");
}

void KxWebErrorView::setTitle(const QString& title)
{
    m_title->setText(title);
}

void KxWebErrorView::setClosable(bool closable)
{
    m_close->setVisible(closable);
}
