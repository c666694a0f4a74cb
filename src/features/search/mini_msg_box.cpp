#include "features/search/mini_msg_box.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

// ---- Dragging

WidgetResizeHelper::WidgetResizeHelper(QObject* parent, QWidget* host)
    : QObject(parent)
    , m_host(host)
{
    host->setAttribute(Qt::WA_Hover);
    host->installEventFilter(this);
}

void WidgetResizeHelper::setMovable(bool movable)
{
    m_movable = movable;
    if (movable)
        m_moving = false;
}

void WidgetResizeHelper::setResizable(bool resizable)
{
    m_resizable = resizable;
    if (!resizable)
        m_host->setCursor(Qt::ArrowCursor);
}

QRect WidgetResizeHelper::keptInside(QRect geometry, const QRect& available)
{
    geometry.setHeight(std::min(geometry.height(), available.height()));
    geometry.setWidth(std::min(geometry.width(), available.width()));
    if (geometry.left() < available.left())
        geometry.moveLeft(available.left());
    else if (geometry.right() > available.right())
        geometry.moveRight(available.right());
    if (geometry.top() < available.top())
        geometry.moveTop(available.top());
    else if (geometry.bottom() > available.bottom())
        geometry.moveTop(std::max(available.top(), available.bottom() - geometry.height() + 1));
    return geometry;
}

bool WidgetResizeHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        if (m_movable) {
            m_moving = press->pos().y() < m_titleHeight;
            m_dragOffset = press->globalPos() - m_host->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::HoverMove:
        if (m_pressed && m_moving)
            m_host->move(m_host->mapToGlobal(static_cast<QHoverEvent*>(event)->pos()) - m_dragOffset);
        break;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        m_pressed = false;
        if (m_moving) {
            m_moving = false;
            const QScreen* screen = m_host->screen();
            const QRect available = screen ? screen->availableGeometry() : QRect();
            if (available.isValid())
                m_host->setGeometry(keptInside(m_host->geometry(), available));
        }
        emit sigHostWidgetGeometryChanged();
        break;
    }
    default:
        break;
    }
    return false;
}

// ---- Label

NarvBoxMiniMsgBoxLabel::NarvBoxMiniMsgBoxLabel(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

void NarvBoxMiniMsgBoxLabel::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void NarvBoxMiniMsgBoxLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void NarvBoxMiniMsgBoxLabel::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == OneLine)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    else // Its height follows the width that the layout gives it.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    adjustSize();
}

namespace {

QTextOption wrappedOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int lineCount(const QString& text, const QFont& font, int width)
{
    if (width <= 0)
        return 1;
    QTextLayout layout(text, font);
    layout.setTextOption(wrappedOption());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

} // namespace

QSize NarvBoxMiniMsgBoxLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    if (m_mode == OneLine)
        return {metrics.horizontalAdvance(m_text), metrics.height()};
    if (m_mode == Wrapped)
        return {width(), heightForWidth(width())};
    return QWidget::sizeHint();
}

int NarvBoxMiniMsgBoxLabel::heightForWidth(int width) const
{
    return QFontMetrics(font()).height() * lineCount(m_text, font(), width);
}

void NarvBoxMiniMsgBoxLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_mode == Wrapped && size() != m_lastSize) {
        m_lastSize = size();
        updateGeometry();
    }
}

void NarvBoxMiniMsgBoxLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color);
    painter.setBrush(Qt::NoBrush);
    if (m_mode == OneLine)
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
    else
        painter.drawText(rect(), m_text, wrappedOption());
}

// ---- Box

NarvBoxMiniMsgBoxConfig NarvBoxMiniMsgBox::config(int kind)
{
    static const QMap<int, NarvBoxMiniMsgBoxConfig> table = {
        {EnableContentSearch,
         {px(380),
          false,
          false,
          tr("The full text function feature is turned off"),
          tr("Full-text function allows you to search for keywords in files, and the search results are more "
             "accurate. The first use takes a certain amount of time to build the index."),
          QColor(25, 25, 25),
          tr("Turn on and search"),
          {}}},
        {EnableContentSearchFailed,
         {px(380),
          true,
          false,
          tr("Failed to enable the full text search function"),
          tr("Full-text retrieval failed to turn on, please check the network."),
          QColor(242, 146, 61),
          tr("OK"),
          {}}},
    };
    return table.value(kind);
}

void NarvBoxMiniMsgBox::setButtonText(NarvBoxMiniMsgBoxButton* button, const QString& text)
{
    button->setText(text);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(text) + px(32));
}

NarvBoxMiniMsgBox::NarvBoxMiniMsgBox(QWidget* parent, int kind)
    : QDialog(parent)
    , m_close(new NarvBoxMiniMsgBoxButton(this))
    , m_action(new NarvBoxMiniMsgBoxButton(this))
    , m_ignore(new NarvBoxMiniMsgBoxButton(this))
    , m_icon(new QLabel(this))
    , m_title(new NarvBoxMiniMsgBoxLabel(this))
    , m_text(new NarvBoxMiniMsgBoxLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(px(460, 196));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);

    auto* logo = new QLabel(this);
    logo->setFixedSize(px(16, 16));
    logo->setPixmap(Draw::loadThemeIcon("narvbox_logo", this).pixmap(px(16, 16)));
    auto* product = new QLabel(tr("NARV Zedaze Assistant Mini"), this);
    setWindowTitle(product->text());
    product->setFixedHeight(px(16));
    QFont productFont = product->font();
    productFont.setPixelSize(px(12));
    product->setFont(productFont);
    QPalette productColours = product->palette();
    productColours.setColor(QPalette::WindowText,
                            Draw::getColorFromTheme("NarvBoxMiniMsgBox", "title-box", QColor(79, 93, 121)));
    product->setPalette(productColours);

    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(px(20, 20));
    m_close->setIconSize(px(16, 16));
    m_close->setBorderRadius(px(2));
    const QPixmap close = Draw::loadThemeIcon("narvbox_mini_other_close", this).pixmap(px(16, 16));
    m_close->setIconPixmaps(close, close, close);
    m_close->setBackgroundColors(QColor(198, 206, 214, 0), QColor(198, 206, 214, 66), QColor(198, 206, 214, 102));
    m_close->setToolTip(tr("Close"));

    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setFixedSize(px(88, 30));
    m_action->setMinimumWidth(px(88));
    const auto colour = [](const char* property, const QColor& fallback) {
        return PyraLiteUi::KDrawHelper::getColorFromTheme("NarvBoxMiniMsgBox", property, fallback);
    };
    m_action->setBackgroundColors(colour("actionBtn-background", {65, 127, 249}),
                                  colour("actionBtn-background-hover", {103, 152, 250}),
                                  colour("actionBtn-background-down", {52, 101, 199}));
    m_action->setBorderRadius(px(3));
    m_action->setTextColors(Qt::white, Qt::white, Qt::white, Qt::white);
    setButtonText(m_action, tr("I See"));

    m_ignore->setCursor(Qt::PointingHandCursor);
    m_ignore->setFixedSize(px(88, 30));
    m_ignore->setMinimumWidth(px(88));
    m_ignore->setBackgroundColors(Qt::white, {244, 244, 244}, {238, 238, 238});
    m_ignore->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
    m_ignore->setBorderWidth(1);
    m_ignore->setBorderRadius(px(3));
    m_ignore->setBorderColors(QColor(139, 151, 175, 102), QColor(139, 151, 175, 102), {212, 219, 233});
    const QColor ignoreText(79, 93, 121);
    m_ignore->setTextColors(ignoreText, ignoreText, ignoreText, ignoreText);
    setButtonText(m_ignore, tr("Cancel"));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(px(4));
    header->addWidget(logo);
    header->addWidget(product);
    header->addStretch();
    header->addWidget(m_close);

    m_icon->setFixedSize(px(24, 24));
    m_icon->setPixmap(Draw::loadIcon({}).pixmap(px(24, 24)));
    // Wrapped, so that a long title of a narrow box is read whole.
    m_title->setMode(NarvBoxMiniMsgBoxLabel::Wrapped);
    m_title->setColor({25, 25, 25});
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(px(20));
    m_title->setFont(titleFont);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(px(8));
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);

    m_text->setMode(NarvBoxMiniMsgBoxLabel::Wrapped);
    m_text->setColor(QColor(0, 0, 0, 153));
    QFont textFont = m_text->font();
    textFont.setPixelSize(px(14));
    m_text->setFont(textFont);
    auto* body = new QVBoxLayout;
    body->setSpacing(0);
    body->setContentsMargins(px(12, 14, 12, 22));
    body->addLayout(titleRow);
    body->addSpacing(px(10));
    body->addWidget(m_text);
    body->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(10));
    buttons->setContentsMargins(px(12, 0, 12, 0));
    buttons->addStretch();
    buttons->addWidget(m_action);
    buttons->addWidget(m_ignore);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(px(12, 10, 12, 22));
    layout->addLayout(header);
    layout->addLayout(body);
    layout->addLayout(buttons);

    connect(m_close, &QAbstractButton::clicked, this, &NarvBoxMiniMsgBox::onCloseBtnClicked);
    connect(m_ignore, &QAbstractButton::clicked, this, &NarvBoxMiniMsgBox::onIgnoreBtnClicked);
    connect(m_action, &QAbstractButton::clicked, this, &NarvBoxMiniMsgBox::onActionBtnClicked);

    apply(config(kind));

    auto* dragging = new WidgetResizeHelper(this, this);
    dragging->setMovable(true);
    dragging->setResizable(false);
    dragging->setTitleHeight(height());
    auto* shadow = new KLiteShadowBorder(this, false, 10);
    shadow->setRadius(4);
    // The box is as high as its wrapped text needs.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(width(), std::max(px(196), layout->totalHeightForWidth(width())));
}

void NarvBoxMiniMsgBox::apply(const NarvBoxMiniMsgBoxConfig& row)
{
    if (row.title.isEmpty() && row.text.isEmpty())
        return;
    setFixedWidth(row.width);
    m_icon->setVisible(row.iconVisible);
    m_ignore->setVisible(row.ignoreVisible);
    m_title->setText(row.title);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(row.title);
    m_title->adjustSize();
    setButtonText(m_ignore, row.ignoreText);
    setButtonText(m_action, row.actionText);
    m_text->setText(row.text);
    m_text->adjustSize();
    m_title->setColor(row.titleColor);
}

void NarvBoxMiniMsgBox::answer(QDialog::DialogCode code)
{
    if (m_answered)
        return;
    m_answered = true;
    emit sigMsgBoxClose(code);
    done(code);
}

void NarvBoxMiniMsgBox::reject()
{
    // Escape closes the box too, with the answer of its close button.
    answer(QDialog::Rejected);
}

void NarvBoxMiniMsgBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), px(4), px(4));
}

void NarvBoxMiniMsgBox::keyPressEvent(QKeyEvent* event)
{
    if (!zoreroz::pressFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}
