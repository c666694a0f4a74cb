/*
 * Assembles a small frameless question box and reports the answer as a QDialog result. The setters
 * for texts and buttons only store their values; the first execMsgbox() or openMsgbox() calls
 * build(), which turns them into widgets, so they must be set before that. OK ends in accept(),
 * while cancel, the head's close button and the main window's request end in close(), which
 * QDialog turns into Rejected. The check box at the end stands apart from the box and is styled by
 * a sheet of its own.
 */
#include "uikit/dialogs/common_msgbox.h"

#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/helpers/widgets.h"
#include "core/main_window_base.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"
#include "uikit/widgets/focus_frame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr char kWhiteBackground[] = "background-color: #ffffff;";
constexpr int kShadowWidth = 10;
constexpr int kIconSize = 16;

QFont pixelFont(int pixels)
{
    return KLiteStyle::font(pixels);
}

// The label has no parent yet; adding it to the layout of a widget hands over the ownership.
QLabel* makeLabel(const QString& text, Qt::TextFormat format, int pixels, const QColor& color)
{
    auto* label = new QLabel;
    // Set explicitly, because QLabel's default guesses from the text whether it is markup.
    label->setTextFormat(format);
    label->setText(text);
    label->setFont(pixelFont(pixels));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

NarvBoxFlatButton* makeButton(const QString& text, const QSize& size, NarvBoxCommonMsgbox::ButtonKind kind)
{
    auto* button = new NarvBoxFlatButton;
    button->setText(text);
    // The size is taken as given, without px(), so callers pass screen pixels, as they do for the
    // box itself.
    button->setFixedSize(size);
    button->setFont(pixelFont(14));
    NarvBoxCommonMsgbox::colourButton(button, kind);
    return button;
}

QPixmap headPixmap(const QString& name, const QObject* owner)
{
    return Draw::loadThemeIcon(name, owner).pixmap(px(kIconSize, kIconSize));
}

} // namespace

NarvboxCommomHeadWidget::NarvboxCommomHeadWidget(QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
{
    const QSize iconSize = px(kIconSize, kIconSize);
    setFixedHeight(px(48));
    // A subclass of QWidget does not paint a style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kWhiteBackground);

    m_iconLabel->setFixedSize(iconSize);
    // Fits the pixmap to the label should its size differ from the one asked for.
    m_iconLabel->setScaledContents(true);
    m_iconLabel->setPixmap(headPixmap(narvbox::NarvBoxHelper::getCommomHeadWidgetIconName(), this));

    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setText(narvbox::NarvBoxHelper::appDisplayName());
    m_titleLabel->setFont(pixelFont(12));
    narvbox::NarvBoxHelper::setPaletteColor(m_titleLabel, QPalette::WindowText, zoreroz::paletteColor("textMuted"));

    auto* closeButton = new KEasyFlatIconButton(this);
    closeButton->setEnabled(true);
    closeButton->setFixedSize(iconSize);
    closeButton->setToolTip(tr("Close"));
    closeButton->setAccessibleName(closeButton->toolTip());
    // One icon carries the three looks under Qt's icon modes, so a change of state needs no new
    // icon.
    QIcon closeIcon;
    closeIcon.addPixmap(headPixmap("close_normal", this), QIcon::Normal);
    closeIcon.addPixmap(headPixmap("close_active", this), QIcon::Active);
    closeIcon.addPixmap(headPixmap("close_select", this), QIcon::Selected);
    closeButton->setIcon(closeIcon);
    closeButton->setIconSize(iconSize);
    connect(closeButton, &QAbstractButton::clicked, this, &NarvboxCommomHeadWidget::onCloseBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(16, 0, 16, 0));
    layout->setSpacing(px(6));
    layout->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(closeButton, 0, Qt::AlignVCenter);
}

NarvBoxCommonMsgbox::NarvBoxCommonMsgbox(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(narvbox::NarvBoxHelper::appDisplayName());
    new KLiteShadowBorder(this, false, kShadowWidth);
    // There may be no main window, and then the box simply misses its requests to close. The
    // connection ends by itself when either object is destroyed.
    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::closePopupWindow, this, &NarvBoxCommonMsgbox::onClosePopupWindow);
}

void NarvBoxCommonMsgbox::setWindowType(int type, const QSize& size)
{
    m_windowType = type;
    setAttribute(Qt::WA_TranslucentBackground);
    // The rule has no selector, so it reaches the child widgets too and whitens the body and its
    // labels inside the translucent window.
    setStyleSheet(kWhiteBackground);
    // Changing the flags hides a visible widget, so this belongs before the box is shown.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size);
    // Modal and ApplicationModal come to the same: setModal(true) means application modality.
    // exec() and open() bring their own modality while they run.
    setModal(type == Modal || type == ApplicationModal);
}

void NarvBoxCommonMsgbox::setText(const QString& text)
{
    m_text = text;
}

void NarvBoxCommonMsgbox::setOkButton(const QString& text, const QSize& size)
{
    m_okText = text;
    m_okSize = size;
}

void NarvBoxCommonMsgbox::setCancelButton(const QString& text, const QSize& size)
{
    m_cancelText = text;
    m_cancelSize = size;
}

void NarvBoxCommonMsgbox::colourButton(NarvBoxFlatButton* button, ButtonKind kind)
{
    const auto role = [](const char* name) { return zoreroz::paletteColor(name); };
    button->setBorderWidth(px(1));
    button->setBorderRadius(px(4));
    if (kind == Primary) {
        // The order is normal, hovered, pressed, disabled, here and in the calls below.
        button->setBackgroundColors(role("accent"), role("accentHover"), role("accentPressed"), role("pressed"));
        button->setTextColors(role("onAccent"), role("onAccent"), role("onAccent"), role("textDisabled"));
        // Without a border no border colours are needed, hence the early return.
        button->setBorderStyle(NarvBoxFlatButton::NoBorder);
        return;
    }
    button->setBackgroundColors(role("surface"), role("hover"), role("pressed"), role("surface"));
    button->setTextColors(role("text"), role("text"), role("text"), role("textDisabled"));
    button->setBorderColors(role("borderStrong"), role("borderStrong"), role("textDisabled"), role("border"));
    button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
}

QString NarvBoxCommonMsgbox::escaped(const QString& plainText)
{
    // Escaping comes first; the other way round the inserted line breaks would be escaped too and
    // show as text. A name such as "x<y" appears as typed.
    return plainText.toHtmlEscaped().replace('\n', "<br>");
}

int NarvBoxCommonMsgbox::execMsgbox()
{
    // m_headWidget doubles as the sign that the box is built. A second run reuses the widgets, and
    // texts set in between do not appear.
    if (!m_headWidget)
        build();
    return exec();
}

void NarvBoxCommonMsgbox::openMsgbox()
{
    if (!m_headWidget)
        build();
    // Returns at once, so the box has to outlive this call until finished() arrives.
    open();
}

void NarvBoxCommonMsgbox::build()
{
    m_headWidget = new NarvboxCommomHeadWidget(this);
    connect(m_headWidget, &NarvboxCommomHeadWidget::closeBtnClicked, this, &NarvBoxCommonMsgbox::onCloseBtnClicked);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(px(24, 0, 24, 24));
    bodyLayout->setSpacing(0);

    // Without a large line both its row and the gap below are left out, and the content moves up
    // under the head.
    if (!m_text.isEmpty()) {
        auto* textRow = new QWidget(body);
        auto* rowLayout = new QHBoxLayout(textRow);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(px(8));
        // Plain text: a string passed through escaped() would show its entities here.
        rowLayout->addWidget(makeLabel(m_text, Qt::PlainText, 20, zoreroz::paletteColor("text")), 0, Qt::AlignVCenter);
        rowLayout->addStretch();
        bodyLayout->addWidget(textRow);
        bodyLayout->addSpacing(px(10));
    }

    QLabel* content = makeLabel(m_contentText, Qt::RichText, 14, zoreroz::paletteColor("textMuted"));
    // No member keeps the content label or the buttons; their object names are the way to find
    // them later.
    content->setObjectName("content");
    // The window's size is fixed, so long text has to wrap rather than widen it.
    content->setWordWrap(true);
    bodyLayout->addWidget(content);
    // Takes the spare height and keeps the buttons at the bottom whatever the length of the
    // content.
    bodyLayout->addStretch();

    auto* buttonRow = new QWidget(body);
    auto* rowLayout = new QHBoxLayout(buttonRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(px(10));
    rowLayout->addStretch();
    NarvBoxFlatButton* ok = makeButton(m_okText, m_okSize, Primary);
    ok->setObjectName("ok");
    rowLayout->addWidget(ok, 0, Qt::AlignVCenter);
    connect(ok, &QAbstractButton::clicked, this, &NarvBoxCommonMsgbox::onOkBtnClicked);
    ok->setFocus();
    if (!m_cancelText.isEmpty()) {
        NarvBoxFlatButton* cancel = makeButton(m_cancelText, m_cancelSize, Secondary);
        cancel->setObjectName("cancel");
        rowLayout->addWidget(cancel, 0, Qt::AlignVCenter);
        connect(cancel, &QAbstractButton::clicked, this, &NarvBoxCommonMsgbox::onCancelBtnClicked);
        // Cancel, when there is one, takes the focus over from OK, so the keyboard starts on the
        // button that declines.
        cancel->setFocus();
    }
    bodyLayout->addWidget(buttonRow, 0, Qt::AlignBottom);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(m_headWidget);
    mainLayout->addWidget(body);
}

void NarvBoxCommonMsgbox::onCloseBtnClicked()
{
    // Listeners run while the box is still open. They must not delete it directly, since close()
    // follows on the same object; deleteLater() is fine. The same holds for the two slots below.
    emit closeBtnClicked();
    close();
}

void NarvBoxCommonMsgbox::onOkBtnClicked()
{
    emit okBtnClicked();
    // The one path to QDialog::Accepted.
    accept();
}

void NarvBoxCommonMsgbox::onCancelBtnClicked()
{
    emit cancelBtnClicked();
    // Same result as the head's close button; only the signal tells the two apart.
    close();
}

void NarvBoxCommonMsgbox::onClosePopupWindow()
{
    // A box that was made but not yet shown ignores the request and can still be run. m_shown is
    // not reset when the box closes.
    if (m_shown)
        close();
}

void NarvBoxCommonMsgbox::showEvent(QShowEvent*)
{
    m_shown = true;
    // Placed on the first show only; a later one keeps the position. Without a parent there is
    // nothing to centre over. QDialog's own placement is not called.
    if (!m_positioned && parentWidget()) {
        m_positioned = true;
        centreOverParent();
    }
}

// Needs a parent, which showEvent() has checked, and the final size. A window at (100, 100) of 800
// x 600 has its centre at (500, 400), so a box of 400 x 200 goes to (300, 300).
void NarvBoxCommonMsgbox::centreOverParent()
{
    const QWidget* window = parentWidget()->window();
    const QPoint centre = window->mapToGlobal(QPoint(0, 0)) + QPoint(window->width() / 2, window->height() / 2);
    QPoint position = centre - QPoint(width() / 2, height() / 2);
    // screenAt() gives null when the centre lies outside every screen, as with a window dragged
    // mostly off the edge; the window's own screen then serves.
    const QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are corrected before left and top, so the top left corner wins if the
        // box is larger than the area. On an area 1920 wide from 0, a box of 400 at x = 1700 would
        // end at 2100 and moves to 1520. With a height of 900 in an area of 800, y first becomes
        // -100 and then 0, which keeps the head visible.
        if (position.x() + width() > area.x() + area.width())
            position.setX(area.x() + area.width() - width());
        if (position.x() < area.x())
            position.setX(area.x());
        if (position.y() + height() > area.y() + area.height())
            position.setY(area.y() + area.height() - height());
        if (position.y() < area.y())
            position.setY(area.y());
    }
    move(position);
}

void NarvBoxCommonMsgbox::keyPressEvent(QKeyEvent* event)
{
    // The focused button gets the key first. What it leaves goes to QDialog, where Esc rejects the
    // box without closeBtnClicked() or cancelBtnClicked(); whoever must notice every refusal uses
    // the result or finished().
    if (!zoreroz::pressFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

NarvboxEasyCheckbox::NarvboxEasyCheckbox(const QString& text)
{
    // Up to six significant digits keep fractions: 18 at a scale of 1.25 gives "22.5".
    const auto size = [](double pixels) { return QString::number(KLiteStyle::dpiScaled(pixels), 'g', 6); };
    const QString unchecked = "res:/icons_svg/16x16/ck_uncheck.svg";
    const QString checked = "res:/icons_svg/16x16/ck_checked.svg";
    // The numbered markers are filled below, so a percent sign added to a rule would be at risk of
    // being taken for one. Hover and pressed name the same picture as the plain state.
    const QStringList rules = {
        "QCheckBox {height: %1px; border:none; spacing: " + size(5)
            + "px; color: " + zoreroz::paletteColor("textMuted").name() + ";}",
        "QCheckBox:disabled {color: " + zoreroz::paletteColor("textDisabled").name() + ";}",
        "QCheckBox::indicator{width: %2px; height: %3px;}",
        "QCheckBox::indicator:unchecked{image: url( %4);}",
        "QCheckBox::indicator:unchecked:hover{image: url( %5);}",
        "QCheckBox::indicator:unchecked:pressed{image: url( %6);}",
        "QCheckBox::indicator:checked{image: url( %7);}",
        "QCheckBox::indicator:checked:hover{image: url( %8);}",
        "QCheckBox::indicator:checked:pressed{image: url( %9);}",
        "QCheckBox::indicator:disabled{image:  url(%10);}",
    };
    QString sheet;
    for (const QString& rule : rules)
        sheet += "\t\t" + rule + '\n';
    // The first call fills %1 to %9 together. %10 is read as one two-digit marker, so it remains
    // and is what the second call fills.
    setStyleSheet(sheet.arg(size(18), size(16), size(16), unchecked, unchecked, unchecked, checked, checked, checked)
                      .arg(checked));
    setText(text);
    // Reached with Tab; a click does not take the focus from the dialog's buttons.
    setFocusPolicy(Qt::TabFocus);
}

void NarvboxEasyCheckbox::paintEvent(QPaintEvent* event)
{
    // The base class paints first and finishes with its own painter; only then may another open on
    // this widget, and the frame lands on top.
    QCheckBox::paintEvent(event);
    QStyleOptionButton option;
    // Carries the current state, focus included, to the code that draws the frame.
    initStyleOption(&option);
    QPainter painter(this);
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), qRound(KLiteStyle::dpiScaled(3)));
}
