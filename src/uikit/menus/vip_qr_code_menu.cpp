/*
 * Builds a frameless popup of three cards and reports when it is shown and when it is closed. The
 * constructor lays out the close button above the cards, which makeCard produces, and ties the
 * popup to the main window's closing. The press position shared by the three mouse handlers
 * carries a drag from one move to the next. Showing centres the popup on its anchor and emits one
 * event; the close button and the main window's closing both lead to onCloseButtonClicked, which
 * emits the other.
 */
#include "uikit/menus/vip_qr_code_menu.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "core/main_window_base.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr int kShadowWidth = 10;
constexpr int kQrSize = 112;
// Between a card's title, its code and its text.
constexpr int kCardSpacing = 8;
// The three cards fill the popup's width; the texts are as wide as the cards leave room for.
constexpr int kTextWidth = 168;
// Left and right of a card's contents. With a text of 168 a card is 192 wide, and three cards with
// two separators of 1 take up the window's 578, as long as no title is wider than its text.
constexpr int kCardMargin = 12;

QWidget* makeSeparator(QWidget* parent)
{
    auto* separator = new QWidget(parent);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet("QWidget {background-color: #F0F0F0;}");
    separator->setContentsMargins(0, 0, 0, 0);
    separator->setFixedSize(px(1, 188));
    return separator;
}

} // namespace

NarvBoxVipQrCodeMenu::NarvBoxVipQrCodeMenu(QWidget* parent, QWidget* anchor)
    : QDialog(parent)
    , m_anchor(anchor)
{
    // Inside a constructor the virtual metaObject is that of this class, so a subclass would still
    // get this class's theme entries.
    const QString themeClass = metaObject()->className();
    // Without a skin the window keeps the palette's own background.
    if (const QColor background = Draw::getColorFromTheme(themeClass, "background"); background.isValid())
        narvbox::NarvBoxHelper::setPaletteColor(this, QPalette::Window, background);
    setAutoFillBackground(true);
    setFixedSize(px(578, 274));
    // This replaces the dialog's flags instead of adding to them. Without a title bar, the popup
    // needs its own close button and its own dragging.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The popup has to be created with new, and a plain pointer to it must not be used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(tr("Memberships"));

    auto* closeButton = new NarvBoxFlatButton(this);
    closeButton->setObjectName("close");
    closeButton->setToolTip(tr("Close"));
    closeButton->setFixedSize(px(16, 16));
    closeButton->setIcon(Draw::loadIcon("close_normal;close_active;close_select"));
    closeButton->setIconSize(px(16, 16));
    connect(closeButton, &QAbstractButton::clicked, this, &NarvBoxVipQrCodeMenu::onCloseButtonClicked);

    auto* topRow = new QHBoxLayout;
    topRow->setAlignment(Qt::AlignRight);
    topRow->setContentsMargins(px(0, 24, 24, 0));
    topRow->setSpacing(0);
    topRow->addWidget(closeButton);

    auto* cards = new QHBoxLayout;
    cards->setAlignment(Qt::AlignCenter);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    cards->addWidget(makeCard(tr("Subscribe Narv Vip"), "vip_qr_code",
                              tr("Convenient membership service always \n pays attention to privilege dynamics")));
    // The first card stands outside the loop because each pass puts a separator before its card.
    // The equal stretches on both sides keep the separator midway between its neighbours.
    for (const auto& [title, icon, text] :
         {std::tuple(tr("Subscribe Narv Assistant"), "box_qr_code",
                     tr("Use Narv product and service login accounts \n for personal and corporate management")),
          std::tuple(tr("Subscribe Plinth Vip"), "plinth_qr_code",
                     tr("Comprehensive office services \n massive online resources template"))}) {
        cards->addStretch();
        cards->addWidget(makeSeparator(this));
        cards->addStretch();
        cards->addWidget(makeCard(title, icon, text));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(topRow);
    // The margin of 24, the button's 16 and these 6 put the cards 46 below the window's top edge.
    layout->addSpacing(px(6));
    layout->addLayout(cards);
    layout->addStretch();

    new KLiteShadowBorder(this, false, kShadowWidth);

    // Without a main window the popup simply has nothing to follow.
    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this,
                &NarvBoxVipQrCodeMenu::onNarvBoxMainWindowClosed);
}

QWidget* NarvBoxVipQrCodeMenu::makeCard(const QString& title, const QString& icon, const QString& text)
{
    const QString themeClass = metaObject()->className();
    const auto label = [&](QWidget* card, const QString& content, const char* font, const char* color) {
        auto* shown = new QLabel(content, card);
        // Plain text keeps a translation that contains markup characters from being shown as rich
        // text.
        shown->setTextFormat(Qt::PlainText);
        shown->setFont(Draw::getFontFromTheme(themeClass, font, QFont()));
        narvbox::NarvBoxHelper::setPaletteColor(shown, QPalette::WindowText,
                                                Draw::getColorFromTheme(themeClass, color));
        shown->setAlignment(Qt::AlignCenter);
        return shown;
    };

    auto* card = new QWidget(this);
    QLabel* titleLabel = label(card, title, "text-title", "title");

    auto* code = new QLabel(card);
    code->setObjectName(icon);
    code->setFixedSize(px(kQrSize, kQrSize));
    code->setAlignment(Qt::AlignCenter);
    // A code stands for an address to subscribe at, and this installation has none: a made-up one would be a lie.
    code->setText(tr("This installation offers no subscription"));
    code->setWordWrap(true);
    code->setFrameShape(QFrame::StyledPanel);
    auto* codeLayout = new QVBoxLayout;
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->setSpacing(0);
    codeLayout->setAlignment(Qt::AlignCenter);
    codeLayout->addWidget(code);

    QLabel* textLabel = label(card, text, "text", "text");
    textLabel->setWordWrap(true);
    // As wide as the code, and as high as its lines need: an aligned item of a layout gets no height for its width of
    // its own accord.
    textLabel->setFixedWidth(px(kTextWidth));
    // The height depends on the font, the word wrap and the width, so all three are set before it.
    // setFixedWidth resizes at once, so width() already gives the new value.
    textLabel->setMinimumHeight(textLabel->heightForWidth(textLabel->width()));

    auto* layout = new QVBoxLayout(card);
    // Titles and codes stay in one line however many lines the texts take.
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->setContentsMargins(px(kCardMargin, 0, kCardMargin, 0));
    layout->setSpacing(px(kCardSpacing));
    layout->addWidget(titleLabel);
    layout->addLayout(codeLayout);
    layout->addWidget(textLabel);
    return card;
}

// Collected anew for each event, so a source set after construction still counts.
QHash<QString, QString> NarvBoxVipQrCodeMenu::eventFields() const
{
    return {{"source", m_source}, {"usertype", NarvBoxCloudSvr::userType()}};
}

void NarvBoxVipQrCodeMenu::onCloseButtonClicked()
{
    // Closing only schedules the deletion for the event loop, so the members that eventFields
    // reads are still there for the event below.
    close();
    emit sigPostGeneralEvent("narvbox_mainbox_selfpanel_mpwindow_close", eventFields());
}

void NarvBoxVipQrCodeMenu::onNarvBoxMainWindowClosed()
{
    // A popup that has closed already waits only to be deleted.
    if (isVisible())
        onCloseButtonClicked();
}

void NarvBoxVipQrCodeMenu::keyPressEvent(QKeyEvent* event)
{
    // A key that was handled here must not reach QDialog as well, which has its own use for Enter
    // and Escape.
    if (!zoreroz::pressFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

void NarvBoxVipQrCodeMenu::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->globalPos();
}

void NarvBoxVipQrCodeMenu::mouseReleaseEvent(QMouseEvent*)
{
    m_pressPosition = {};
}

void NarvBoxVipQrCodeMenu::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressPosition.isNull())
        return;
    // With the window at (300, 200), a press at (350, 220) and a move to (360, 225) put it at
    // (310, 205). The stored position then advances, so that the next move adds only its own
    // distance. Mixing geometry() with move() works because the window has no frame.
    move(geometry().topLeft() + event->globalPos() - m_pressPosition);
    m_pressPosition = event->globalPos();
}

void NarvBoxVipQrCodeMenu::showEvent(QShowEvent* event)
{
    // An anchor of 1000 x 700 at (100, 50) has its centre at (599, 399); less the popup's own
    // (288, 136) at 578 x 274, the corner lands at (311, 263). The anchor has to be a top-level
    // window, as a child's geometry is relative to its parent.
    if (m_anchor)
        move(m_anchor->geometry().center() - rect().center());
    emit sigPostGeneralEvent("narvbox_mainbox_selfpanel_mpwindow_show", eventFields());
    QDialog::showEvent(event);
}
