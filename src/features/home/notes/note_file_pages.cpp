#include "features/home/notes/note_file_pages.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/guide_look.h"
#include "uikit/widgets/flat_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* picture(QWidget* page, const QString& icon, const QSize& size)
{
    auto* label = new QLabel(page);
    label->setFixedSize(KLiteStyle::dpiScaledSize(size));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(PyraLiteUi::KDrawHelper::loadIcon(icon).pixmap(label->size()));
    return label;
}

/// A line of text in the skin's font and colour of \a property.
QLabel* textLine(QWidget* page, const QString& text, const QString& property, int height)
{
    auto* label = new QLabel(text, page);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    narvbox::guides::applyText(label, page->metaObject()->className(), property, true);
    label->setMinimumHeight(px(height));
    return label;
}

/// The column of every notes page, in its middle: a picture over a title, then \a rest, each row after the spacing
/// that its pair gives.
void layOut(QWidget* page, QLabel* picture, QLabel* title, const QList<std::pair<int, QWidget*>>& rest)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(px(1));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    for (const auto& [spacing, row] : rest) {
        layout->addSpacing(px(spacing));
        layout->addWidget(row, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}

} // namespace

NarvBoxNoteFileGuideLoginWidget::NarvBoxNoteFileGuideLoginWidget(QWidget* parent)
    : QWidget(parent)
{
    narvbox::guides::applyBackground(this);
    const QString className = metaObject()->className();

    auto* button = new NarvBoxFlatButton(this);
    button->setText(tr("Login to use"));
    button->setFixedSize(px(140, 32));
    button->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(className, "button-text", button->font()));
    button->setBackgroundColors(PyraLiteUi::KDrawHelper::getColorFromTheme(className, "button", QColor("#2563eb")),
                                PyraLiteUi::KDrawHelper::getColorFromTheme(className, "button-hover"),
                                PyraLiteUi::KDrawHelper::getColorFromTheme(className, "button-down"));
    button->setTextColors(PyraLiteUi::KDrawHelper::getColorFromTheme(className, "button-text", Qt::white));
    button->setBorderRadius(px(4));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QAbstractButton::clicked, this, &NarvBoxNoteFileGuideLoginWidget::btnClicked);

    layOut(this, picture(this, "docmsg_notlogin", {160, 160}),
           textLine(this, tr("More convenient notes-app"), "text-title", 18),
           {{6, textLine(this,
                         tr("It will be synchronized on multiple devices, so that you can view and edit your "
                            "notes anytime, anywhere"),
                         "text-sub-title", 15)},
            {18, button}});
}

NarvBoxNoteFileNetErrorWidget::NarvBoxNoteFileNetErrorWidget(QWidget* parent)
    : QWidget(parent)
{
    narvbox::guides::applyBackground(this);
    const QString className = metaObject()->className();

    auto* button = new NarvBoxFlatButton(this);
    button->setText(tr("refresh"));
    button->setIcon(PyraLiteUi::KDrawHelper::loadIcon("narvbox_search_retry"));
    button->setIconSize(px(16, 16));
    const QColor link = PyraLiteUi::KDrawHelper::getColorFromTheme(className, "button-text", QColor("#4779CD"));
    button->setTextColors(link, link, link);
    button->setSpacing(px(4));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QAbstractButton::clicked, this, &NarvBoxNoteFileNetErrorWidget::btnClicked);

    layOut(this, picture(this, "search_network_error", {152, 112}),
           textLine(this, tr("NetWork Error"), "text-title", 18), {{6, button}});
}

NarvBoxNoteFileOnlineOnlyWidget::NarvBoxNoteFileOnlineOnlyWidget(QWidget* parent)
    : QWidget(parent)
{
    narvbox::guides::applyBackground(this);
    // The words of every other feature that only an online account has.
    layOut(this, picture(this, "docmsg_notlogin", {160, 160}),
           textLine(this, tr("This needs an online account."), "text-title", 18),
           {{6, textLine(this, tr("Narvbox is using a local account on this computer."), "text-sub-title", 15)}});
}
