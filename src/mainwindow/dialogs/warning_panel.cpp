/*
 * Builds a white panel with a head, a warning title, an explanation and a bottom row for controls.
 * The constructor lays out everything but the controls; the row is then filled through addButton()
 * or controlRow(), and fitWidth() belongs after that, because the width depends on what the row
 * holds by then.
 */
#include "mainwindow/dialogs/warning_panel.h"

#include "core/helpers/widgets.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 24;
constexpr int kPanelWidth = 380;
constexpr int kButtonPadding = 10;

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    // Stops QLabel from taking a text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    narvbox::NarvBoxHelper::setPaletteColor(label, QPalette::WindowText, color);
    return label;
}

} // namespace

KNarvBoxWarningPanel::KNarvBoxWarningPanel(QWidget* owner, const QString& title, const QString& description,
                                           bool headAtTop)
    : QWidget(owner)
    , m_head(new NarvboxCommomHeadWidget(owner))
{
    // The overlay is named by its question, for the desktop and screen readers.
    owner->setWindowTitle(title);
    setFixedSize(px(kPanelWidth, 210));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background-color: #ffffff;");

    auto* body = new QWidget(this);

    auto* titleRow = new QWidget(body);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(px(8));
    auto* icon = new QLabel(titleRow);
    icon->setFixedSize(px(kIconSize, kIconSize));
    icon->setScaledContents(true);
    icon->setPixmap(PyraLiteUi::KDrawHelper::loadThemeIcon("exit_warnning", owner).pixmap(icon->size()));
    titleLayout->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(makeLabel(titleRow, title, KLiteStyle::font(18), zoreroz::paletteColor("warning")), 0,
                           Qt::AlignVCenter);
    titleLayout->addStretch();

    QLabel* explanation = makeLabel(body, description, bodyFont(), zoreroz::paletteColor("textMuted"));
    explanation->setWordWrap(true);

    auto* controls = new QWidget(body);
    m_controlRow = new QHBoxLayout(controls);
    m_controlRow->setContentsMargins(0, 0, 0, 0);
    m_controlRow->setSpacing(px(10));

    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(px(24, 0, 24, 24));
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(titleRow);
    bodyLayout->addSpacing(px(10));
    bodyLayout->addWidget(explanation);
    bodyLayout->addStretch();
    bodyLayout->addWidget(controls, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With an alignment the head keeps its preferred height at the top of its cell; without one it
    // may be stretched over the whole cell. Either way the layout makes the panel its parent in
    // place of the owner.
    if (headAtTop)
        layout->addWidget(m_head, 0, Qt::AlignTop);
    else
        layout->addWidget(m_head);
    layout->addWidget(body);
}

void KNarvBoxWarningPanel::fitWidth()
{
    // At 100% scaling, controls that need 420 give a width of 420, while 300 leaves it at 380. The
    // height stays as the constructor set it.
    setFixedWidth(std::max(px(kPanelWidth), layout()->minimumSize().width()));
}

QFont KNarvBoxWarningPanel::bodyFont()
{
    // Shared by the explanation, the buttons and the text measurement in addButton(), which must
    // use the font that is drawn.
    return KLiteStyle::font(14);
}

NarvBoxFlatButton* KNarvBoxWarningPanel::addButton(const QString& text, const QSize& size, ButtonKind kind)
{
    auto* button = new NarvBoxFlatButton(m_controlRow->parentWidget());
    button->setText(text);
    button->setFont(bodyFont());
    // Wide enough for its text in this font, whose letters may be wider than the sizes were made for.
    const int textWidth = QFontMetrics(bodyFont()).horizontalAdvance(text) + 2 * px(kButtonPadding);
    // At 100% scaling, a text 90 wide with 10 on each side needs 110, so a button asked for at 88
    // becomes 110 wide; its height is as asked.
    button->setFixedSize(std::max(size.width(), textWidth), size.height());
    NarvBoxCommonMsgbox::colourButton(button, kind == ButtonKind::Primary ? NarvBoxCommonMsgbox::Primary
                                                                          : NarvBoxCommonMsgbox::Secondary);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFocus();
    m_controlRow->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}
