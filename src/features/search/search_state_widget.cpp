/*
 * Shows a fixed-size page with a picture or an animation, a message and, when built with one, a
 * link. setState looks the state up in a table that decides all of these; paintEvent then draws
 * the picture and message, while the animation and link are child widgets. A click on the link
 * leaves as buttonClicked with the current state, so the receiver decides what it does.
 */
#include "features/search/search_state_widget.h"

#include "core/helpers/module_paths.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/loading_widget.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QPainter>

namespace {

struct StateLook
{
    const char* picture;
    const char* message;
    bool loading;
    bool link;
};

// Indexed by State, so the rows must keep the order of the enum: 5 gives the initialising text
// with the animation and no link. The macro only marks the texts; its context must stay the class
// name, under which tr() looks them up.
const StateLook kLooks[] = {
    {"narvbox_mini_search_nothing", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Nothing"), false, false},
    {"narvbox_mini_search_nothing", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Nothing"), false, true},
    {"narvbox_mini_search_searching", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Searching..."), true, false},
    {"narvbox_mini_search_nothing", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "UnLogin, Please Login."), false,
     true},
    {"narvbox_mini_search_nothing",
     QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "The Local File Search Service Is Not Running."), false, true},
    {"narvbox_mini_search_searching",
     QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "The Local File Search Service Is Initializing."), true, false},
    {"narvbox_mini_search_nothing", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Network Error."), false, false},
    {"narvbox_mini_search_searching",
     QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Creating Content Search Index."), true, true},
    {"narvbox_mini_search_nothing", QT_TRANSLATE_NOOP("NarvBoxMiniSearchStateWidget", "Nothing"), false, false},
};

} // namespace

NarvBoxMiniSearchStateWidget::NarvBoxMiniSearchStateWidget(QWidget* parent, bool withLink)
    : QWidget(parent)
    , m_loading(new KMovieLabel(this))
{
    setFixedSize(px(640, 358));
    m_pictureRect = QRect(width() / 2 - px(40), px(114), px(80), px(80));
    m_messageRect = QRect(0, px(204), width(), px(18));
    m_loading->setMovieFile(narvbox::NarvBoxHelper::gifResourcePath("narvbox_loading_2"));
    m_loading->setFixedSize(px(80, 88));
    m_loading->move((width() - px(80)) / 2, px(90));
    m_loading->hide();
    // A page without link keeps m_link null, which setLinkText and setState test for.
    if (!withLink)
        return;
    m_link = new NarvBoxFlatButton(this);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFixedSize(px(96, 16));
    const auto colour = [](const char* property, const QColor& fallback) {
        return PyraLiteUi::KDrawHelper::getColorFromTheme("NarvBoxMiniSearchStateWidget", property, fallback);
    };
    m_link->setTextColors(colour("link-text", {65, 127, 249}), colour("link-text-hover", {96, 141, 250}),
                          colour("link-text-down", {31, 114, 241}));
    m_link->setBorderStyle(NarvBoxFlatButton::BottomLine);
    m_link->setBorderColors(colour("link-border", {80, 135, 229}), colour("link-border-hover", {124, 171, 242}),
                            colour("link-border-down", {57, 102, 191}));
    m_link->setBackgroundColors(Qt::transparent, Qt::transparent, Qt::transparent, Qt::transparent);
    QFont font = m_link->font();
    font.setPixelSize(px(12));
    m_link->setFont(font);
    m_link->move((width() - m_link->width()) / 2, px(230));
    m_link->hide();
    connect(m_link, &NarvBoxFlatButton::clicked, this, &NarvBoxMiniSearchStateWidget::onButtonClicked);
}

void NarvBoxMiniSearchStateWidget::setLinkText(const QString& text)
{
    if (!m_link)
        return;
    m_link->setText(text);
    // The button is as wide as its words, so the new width needs a new centre: with a page of 640
    // and a text of 100, x becomes 270.
    m_link->setFixedWidth(m_link->fontMetrics().horizontalAdvance(text));
    m_link->move((width() - m_link->width()) / 2, m_link->y());
}

void NarvBoxMiniSearchStateWidget::setMessage(const QString& text)
{
    m_message = text;
    update();
}

void NarvBoxMiniSearchStateWidget::setState(int state)
{
    m_state = state;
    // For a state outside the table, such as 9, the animation and link are hidden but the previous
    // picture and message stay.
    const bool known = state >= 0 && state < int(std::size(kLooks));
    if (known) {
        m_picture = PyraLiteUi::KDrawHelper::loadIcon(kLooks[state].picture);
        // Replaces a text given earlier with setMessage, so the reason for Refused has to be set
        // after this call.
        m_message = tr(kLooks[state].message);
    }
    m_loading->setVisible(known && kLooks[state].loading);
    if (m_link)
        m_link->setVisible(known && kLooks[state].link);
    update();
}

void NarvBoxMiniSearchStateWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(px(14));
    painter.setFont(font);
    painter.setPen(QColor(65, 75, 95));
    // The animation lies over much of the picture's place, so the picture is left out while it
    // shows.
    if (!m_loading->isVisible() && !m_picture.isNull())
        m_picture.paint(&painter, m_pictureRect);
    painter.drawText(m_messageRect, Qt::AlignCenter, m_message);
}
