/*
 * Lays out a small modal dialog, with a head, texts and one or two buttons, and turns each way of
 * answering it into a signal. The text and button setters only store values, and showDlg() builds
 * the widgets from them, so they must be called before it, and showDlg() only once.
 * setDialogSize() acts at once, and showDlg() later reads the size limits it left. A button emits
 * its signal and then closes the dialog, which deletes it, so nobody may hold on to a plain
 * pointer after an answer. Placing and keyboard focus wait for the show event, when the size is
 * final.
 */
#include "syncassistant/cancel_sync_dialog.h"

#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace narvbox {

namespace {

// The conversion drops any fraction: a scaled 12.5 becomes 12.
int px(int value)
{
    return int(KLiteStyle::dpiScaled(value));
}

// Works on a copy of the widget's font, so family and weight stay as they are and only the size
// changes.
QFont pixelFont(const QWidget* widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(px(size));
    return font;
}

void setTextColour(QWidget* widget, const QString& role)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, zoreroz::paletteColor(role));
    widget->setPalette(colours);
}

} // namespace

NarvboxHeadWidget::NarvboxHeadWidget(QWidget* parent)
    : QWidget(parent)
{
}

// Must run once before the head is of use, as the constructor creates nothing.
void NarvboxHeadWidget::initUi()
{
    setFixedHeight(px(48));
    // Without this attribute Qt does not paint a style sheet's background for a subclass of plain
    // QWidget.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background-color: #ffffff;");
    // Both the mode and the switch are needed for the assistant's logo and name; with either one
    // missing the general ones are shown.
    const bool assistant = NarvBoxHelper::isSyncAssistantMode() && qzr::kcmc::support("NarvBoxHeadIconTitleUseAssist");

    m_logoLabel = new QLabel(this);
    m_logoLabel->setFixedSize(px(16), px(16));
    m_logoLabel->setScaledContents(true);
    m_logoLabel->setPixmap(NarvBoxResourceLoader::loadIcon(assistant ? "narvbox_assistant_drive_logo" : "logo")
                               .pixmap(m_logoLabel->size()));
    m_titleLabel = new QLabel(assistant ? NarvBoxHelper::driveDisplayName() : tr("NARV office assist"), this);
    m_titleLabel->setFont(pixelFont(this, 12));
    setTextColour(m_titleLabel, "textMuted");

    auto* close = new KEasyFlatIconButton(this);
    close->setObjectName("cancelSyncClose");
    close->setAccessibleName(tr("Close"));
    close->setFixedSize(px(16), px(16));
    close->setIcon(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"));
    connect(close, &QAbstractButton::clicked, this, &NarvboxHeadWidget::onCloseBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(16), 0, px(16), 0);
    layout->setSpacing(px(6));
    layout->addWidget(m_logoLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignVCenter);
}

QString NarvboxHeadWidget::title() const
{
    return m_titleLabel ? m_titleLabel->text() : QString();
}

KCancleSyncFolderDlg::KCancleSyncFolderDlg(QWidget* parent, QWidget* owner)
    : QWidget(parent)
    , m_owner(owner)
{
    // The order matters: setting WA_ShowModal on a widget that has no modality yet lets Qt choose
    // one, which may block the whole application.
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    new KLiteShadowBorder(this, false, px(10));
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::closePopupWindow, this, &KCancleSyncFolderDlg::onClosePopupWindow);
}

void KCancleSyncFolderDlg::setOkButton(const QString& text, const QSize& size)
{
    m_okText = text;
    m_okSize = size;
}

void KCancleSyncFolderDlg::setCancelButton(const QString& text, const QSize& size)
{
    m_cancelText = text;
    m_cancelSize = size;
}

// Call this before the dialog is shown, since changing the window flags hides a visible widget. In
// the international interface only the width is fixed and the height given is not used; otherwise
// both are fixed. showDlg() tells the two cases apart by the size limits set here.
void KCancleSyncFolderDlg::setDialogSize(const QSize& size)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A frameless dialog: the window type that stands for a sub-window elsewhere has no meaning on X11.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("background-color: #ffffff;");
    if (qzr::i18n::internationalUi())
        setFixedWidth(size.width());
    else
        setFixedSize(size);
}

void KCancleSyncFolderDlg::showDlg()
{
    initUi();
    // Wrapped texts of other languages make the dialog taller than its usual size, never narrower.
    if (minimumWidth() == maximumWidth() && minimumHeight() != maximumHeight()) {
        // The height of wrapped labels depends on the width, so it is asked for at the dialog's
        // real width; sizeHint() would assume a width of its own. The height only ever grows: a
        // current 30 with 250 needed gives 250.
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
        resize(width(), std::max(height(), needed));
    }
    show();
}

// Builds everything from the stored values. It sets the dialog's layout, and Qt refuses a second
// one, so it cannot be used to refresh a dialog that has been built.
void KCancleSyncFolderDlg::initUi()
{
    const bool international = qzr::i18n::internationalUi();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* head = new NarvboxHeadWidget(this);
    // Has to come before title() is read below, which is empty until the head has its label.
    head->initUi();
    connect(head, &NarvboxHeadWidget::closeBtnClicked, this, &KCancleSyncFolderDlg::onCloseBtnClicked);
    layout->addWidget(head);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(px(24), 0, px(24), px(24));
    bodyLayout->setSpacing(0);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(m_text.isEmpty() ? head->title() : m_text);
    if (!m_text.isEmpty()) {
        auto* title = new QLabel(m_text, body);
        // Keeps QLabel from guessing the format, so that markup in the headline shows as typed.
        title->setTextFormat(Qt::PlainText);
        title->setFont(pixelFont(this, 20));
        // Wraps only where the dialog's height is free to grow for a second line.
        title->setWordWrap(international);
        setTextColour(title, "danger");
        bodyLayout->addWidget(title, 0, Qt::AlignVCenter);
        bodyLayout->addSpacing(px(10));
    }
    auto* content = new QLabel(m_content, body);
    content->setTextFormat(Qt::RichText);
    content->setWordWrap(true);
    content->setFont(pixelFont(this, 14));
    setTextColour(content, "textMuted");
    bodyLayout->addWidget(content);
    bodyLayout->addStretch();
    // Kept when the dialog is only as tall as its texts.
    bodyLayout->addSpacing(px(16));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(px(10));
    buttons->addStretch();
    // Adds a button to the row in the order of the calls, so the first stands leftmost. The text
    // is set before the size because the international width comes from sizeHint(); there, only
    // the height of the given size counts. An icon adds room for its 16 and 6 more, scaled
    // together as 22.
    const auto makeButton = [&](const QString& text, const QSize& size, const QIcon& icon = {}) {
        auto* button = new NarvBoxFlatButton(body);
        button->setFont(pixelFont(this, 14));
        button->setText(text);
        if (!icon.isNull()) {
            button->setIcon(icon);
            button->setIconSize(QSize(px(16), px(16)));
        }
        button->setBackgroundColors(Qt::white, QColor("#F2F2F2"), QColor("#F2F2F2"), Qt::white);
        button->setTextColors(QColor("#666666"), QColor("#666666"), QColor("#666666"), QColor("#B2B2B2"));
        button->setBorderColors(QColor("#CCCCCC"), QColor("#B2B2B2"), QColor("#999999"), QColor("#E5E5E5"));
        button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
        button->setBorderWidth(1);
        button->setBorderRadius(px(4));
        if (international) {
            button->setContentsMargins(px(6), 0, px(6), 0);
            const int iconRoom = icon.isNull() ? 0 : px(16 + 6);
            button->setFixedSize(button->sizeHint().width() + iconRoom, size.height());
        } else {
            button->setFixedSize(size);
        }
        buttons->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    NarvBoxFlatButton* ok =
        makeButton(m_okText, m_okSize, NarvBoxResourceLoader::loadIcon("sync_assistant_cancel_reminder"));
    connect(ok, &QAbstractButton::clicked, this, &KCancleSyncFolderDlg::onOkBtnClicked);
    // With an empty text there is no second button. m_defaultButton then stays null, and
    // showEvent() moves the focus nowhere.
    if (!m_cancelText.isEmpty()) {
        NarvBoxFlatButton* cancel = makeButton(m_cancelText, m_cancelSize);
        connect(cancel, &QAbstractButton::clicked, this, &KCancleSyncFolderDlg::onCancelBtnClicked);
        m_defaultButton = cancel;
    }
    bodyLayout->addLayout(buttons);
    layout->addWidget(body, 1);
}

// The focused button gets the key first. Esc counts only without modifiers, and goes through the
// same slot as the close button so that listeners hear closeBtnClicked; other keys go to the base
// class.
void KCancleSyncFolderDlg::keyPressEvent(QKeyEvent* event)
{
    if (zoreroz::pressFocusedButton(this, event))
        return;
    // Esc is the head's close button: the sync stays.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCloseBtnClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KCancleSyncFolderDlg::showEvent(QShowEvent*)
{
    // Set before the early return below, so that onClosePopupWindow() can close the dialog even
    // when no screen was found.
    m_shown = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // With an owner the dialog starts 20 pixels left of the owner's left edge: an owner at 500
    // gives 480. Without one its right edge meets the pointer: a pointer at 900 and a width of 420
    // also give 480.
    int x = m_owner ? m_owner->mapToGlobal(QPoint(0, 0)).x() - 20 : m_popupPos.x() - width();
    int y = m_popupPos.y();
    // Moves the dialog back if it would run over the right side: 1700 with a width of 420 in an
    // area of 1920 becomes 1500. One wider than the area starts at 0.
    x = std::max(x, 0);
    if (x + width() > area.width())
        x = std::max(area.width() - width(), 0);
    y = std::max(y, 0);
    if (y + height() > area.height())
        y = area.height() - height();
    move(x, y);
    if (m_defaultButton)
        m_defaultButton->setFocus(Qt::ActiveWindowFocusReason);
}

// The signal goes out before close(), so that directly connected slots run while the dialog still
// exists.
void KCancleSyncFolderDlg::onOkBtnClicked()
{
    emit okBtnClicked();
    close();
}

void KCancleSyncFolderDlg::onCancelBtnClicked()
{
    emit cancelBtnClicked();
    close();
}

void KCancleSyncFolderDlg::onCloseBtnClicked()
{
    emit closeBtnClicked();
    close();
}

// Closes without a signal, so listeners hear of no choice. A dialog that was created but not yet
// shown is left alone.
void KCancleSyncFolderDlg::onClosePopupWindow()
{
    if (m_shown)
        close();
}

} // namespace narvbox
