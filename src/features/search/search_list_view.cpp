/*
 * Draws search results as rows with an icon, title, time, size, location and highlighted snippet
 * lines, and turns mouse and keyboard input on them into requests to the controller. The delegate
 * computes a row's rectangles in one place, used both for painting and for the view's hit test of
 * the location button. Mouse moves go from the view into the model, whose change signal comes back
 * to the view as a plain repaint, and the delegate then reads the position from the model. Snippet
 * lines are laid out as rich text once and cached until the model is reset. The native scroll bar
 * does the scrolling while an overlay bar mirrors it.
 */
#include "features/search/search_list_view.h"

#include "features/search/search_ctrl.h"
#include "features/search/search_list_model.h"
#include "platform/runtime/name_match.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/views/common_scroll_bar_style.h"
#include "uikit/widgets/focus_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

using namespace SearchRole;

namespace {

const QColor kTitleColor(65, 75, 95);
const QColor kMutedColor(180, 184, 199);
// Opaque here; the drawing code lowers the alpha to 102 for a selected row and to 66 for a hovered
// one.
const QColor kRowColor(198, 206, 214);
/// Every line of a full list: its rows are laid out once however often they are painted.
constexpr int kSnippetLines = NarvBoxMiniSearchCtrl::kOpenTotal * NarvBoxMiniSearchListModel::kMaxSnippets;
/// The text of a snippet line stands this far inside its place, as a rich text document's margin puts it.
constexpr int kSnippetMargin = 4;

/// The colour of the letters that match the search, from the skin.
QColor hitColour()
{
    return PyraLiteUi::KDrawHelper::getColorFromTheme("NarvBoxMiniSearchListDelegate", "text-hit",
                                                      QColor(65, 127, 249));
}

QFont smallFont()
{
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(px(12));
    return font;
}

QFont snippetFont()
{
    QFont font("Microsoft Yahei UI");
    font.setPixelSize(px(12));
    return font;
}

} // namespace

// The cache limit works out at 5000 rows x 5 lines = 25000 entries, each inserted at the default
// cost of 1.
NarvBoxMiniSearchListDelegate::NarvBoxMiniSearchListDelegate(QObject* parent, QAbstractItemView*)
    : QStyledItemDelegate(parent)
    , m_bandHeight(px(54))
    , m_snippetLines(kSnippetLines)
{
}

// The height must agree with calcItemRects, which gives the snippets whatever lies below the band.
// A row with two snippets is 54 + 48 = 102 units high, one without any is 54.
QSize NarvBoxMiniSearchListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {option.rect.width(), m_bandHeight + index.data(SnippetHeightRole).toInt()};
}

bool NarvBoxMiniSearchListDelegate::hasPart(const QModelIndex& index, int part) const
{
    // Each part is a single bit of the mask, so a nonzero result means that the part is present.
    return index.data(PartsRole).toInt() & part;
}

bool NarvBoxMiniSearchListDelegate::hasIcon(const QModelIndex& index) const
{
    return hasPart(index, NarvBoxMiniSearchListModel::Icon);
}

bool NarvBoxMiniSearchListDelegate::hasTitle(const QModelIndex& index) const
{
    return hasPart(index, NarvBoxMiniSearchListModel::Title);
}

bool NarvBoxMiniSearchListDelegate::hasLocation(const QModelIndex& index) const
{
    return hasPart(index, NarvBoxMiniSearchListModel::Location);
}

bool NarvBoxMiniSearchListDelegate::hasLocationButton(const QModelIndex& index) const
{
    // Kind 0 is a file. A record that carries no kind also reads as 0 and so gets the button too.
    return hasPart(index, NarvBoxMiniSearchListModel::LocationButton) && index.data(KindRole).toInt() == 0;
}

bool NarvBoxMiniSearchListDelegate::hasTime(const QModelIndex& index) const
{
    return hasPart(index, NarvBoxMiniSearchListModel::Time);
}

bool NarvBoxMiniSearchListDelegate::hasSize(const QModelIndex& index) const
{
    return hasPart(index, NarvBoxMiniSearchListModel::Size);
}

QMargins NarvBoxMiniSearchListDelegate::contentMargins() const
{
    return px(16, 8, 16, 8);
}

// Cuts the row up from the outside in, each cut shrinking what is left for the next, so the order
// of the steps is the layout. A part that is absent keeps its null rectangle, which paint takes as
// a sign to skip it. The view calls this too, so the button is clicked exactly where it is drawn.
NarvBoxMiniSearchListDelegate::ItemRects NarvBoxMiniSearchListDelegate::calcItemRects(const QRect& rect,
                                                                                      const QModelIndex& index) const
{
    ItemRects rects;
    const QRect band(rect.left(), rect.top(), rect.width(), m_bandHeight);
    // The indent of 48 is the margin of 16, the icon's 24 and the gap of 8, which lines the
    // snippets up with the title. QRect::bottom() is the last line inside the band, hence the
    // added 1.
    rects.snippets =
        QRect(rect.left() + px(48), band.bottom() + 1, rect.width() - px(48), rect.height() - m_bandHeight);
    QRect content = band.marginsRemoved(contentMargins());
    if (hasIcon(index)) {
        rects.icon = kuiopt::cutRectLeft(content, index.data(IconSizeRole).toSize());
        kuiopt::cutRectLeft(content, px(8));
    }
    // Cut off even when there is no title, because the button and the second line take their
    // places from it.
    const QRect titleLine = kuiopt::cutRectTop(content, index.data(TitleSizeRole).toSize().height());
    // Leaves 36 units free at the right: 20 for the location button and 16 as a gap.
    if (hasTitle(index))
        rects.title = titleLine.adjusted(0, 0, -px(36), 0);
    if (hasLocationButton(index)) {
        const int width = index.data(LocationButtonSizeRole).toSize().width();
        // QRect::right() lies inside the rectangle, so the added 1 makes the button end flush with
        // the title line.
        rects.locationButton = QRect(titleLine.right() - width + 1, titleLine.top(), width, titleLine.height());
    }
    // Of the band's 54 units the margins take 16, the title 20 and this gap 4, which leaves 14 for
    // the second line.
    kuiopt::cutRectTop(content, px(4));
    if (hasTime(index)) {
        rects.time = kuiopt::cutRectLeft(content, index.data(TimeSizeRole).toSize().width());
        kuiopt::cutRectLeft(content, px(16));
    }
    if (hasSize(index)) {
        rects.size = kuiopt::cutRectLeft(content, index.data(SizeSizeRole).toSize().width());
        kuiopt::cutRectLeft(content, px(16));
    }
    // Takes what time and size have left. In a row 600 wide: 568 inside the margins, 536 after the
    // icon, 418 after the time, 334 after the size.
    if (hasLocation(index))
        rects.location = content;
    return rects;
}

void NarvBoxMiniSearchListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    // The parts change the painter's font, pen, brush and render hints, and the painter is shared
    // with the rows drawn next.
    painter->save();
    const ItemRects rects = calcItemRects(option.rect, index);
    drawBackground(painter, option);
    if (!rects.icon.isEmpty())
        drawIcon(painter, rects.icon, index);
    // Must come before the location, time and size: the title sets no font of its own, while those
    // switch the painter to the small one.
    if (!rects.title.isEmpty())
        drawTitle(painter, option, rects.title, index);
    if (!rects.location.isEmpty())
        drawLocation(painter, option, rects.location, index);
    if (!rects.locationButton.isEmpty())
        drawLocationButton(painter, option, rects.locationButton, index);
    if (!rects.time.isEmpty())
        drawTime(painter, rects.time, index);
    if (!rects.size.isEmpty())
        drawSize(painter, rects.size, index);
    drawSnippets(painter, rects.snippets, index);
    // Drawn last so that neither the background nor the parts cover it.
    narvbox::drawKeyboardFocusFrame(painter, option, option.rect, px(4));
    painter->restore();
}

void NarvBoxMiniSearchListDelegate::drawBackground(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const bool selected = option.state & QStyle::State_Selected;
    if (!selected && !(option.state & QStyle::State_MouseOver))
        return;
    QColor fill = kRowColor;
    // Selection wins over hover when a row is both.
    fill.setAlpha(selected ? 102 : 66);
    painter->fillRect(option.rect, fill);
}

void NarvBoxMiniSearchListDelegate::drawIcon(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QIcon icon = index.data(IconRole).value<QIcon>();
    if (!icon.isNull())
        icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

QVector<bool> NarvBoxMiniSearchListDelegate::highlightedCharacters(const QString& text, const QString& keyword)
{
    // The marks are read by character index in drawTitle, so there must be one for each QChar of
    // the text passed in.
    return qzr::NameMatch(keyword).marks(text);
}

void NarvBoxMiniSearchListDelegate::drawTitle(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                              const QModelIndex& index) const
{
    // The name is shortened first and matched afterwards, so that the marks line up with the
    // characters really drawn, the ellipsis included.
    const QString text = option.fontMetrics.elidedText(index.data(NameRole).toString(), Qt::ElideMiddle, rect.width());
    const QVector<bool> marked = highlightedCharacters(text, NarvBoxMiniSearchCtrl::instance()->keyword());
    QRect rest = rect;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is drawn as one character.
        const int length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        painter->setPen(marked[i] ? hitColour() : kTitleColor);
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, character);
        // Moves the left edge alone; the right edge stays, so the room shrinks by the width of the
        // character just drawn.
        rest.setLeft(rest.left() + option.fontMetrics.horizontalAdvance(character));
        // Steps over the second half of a pair. For a pair followed by "a", i goes from 0 to 2,
        // and the pair takes the colour of its first half.
        i += length - 1;
    }
}

void NarvBoxMiniSearchListDelegate::drawLocation(QPainter* painter, const QStyleOptionViewItem& option,
                                                 const QRect& rect, const QModelIndex& index) const
{
    // A label made for display is preferred; the plain location stands in when there is none.
    QString text = index.data(LocationLabelRole).toString();
    if (text.isEmpty())
        text = index.data(LocationRole).toString();
    painter->setFont(smallFont());
    painter->setPen(kMutedColor);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideMiddle, rect.width()));
}

// Shows the icon on a hovered or selected row and nothing on others. The highlight depends on the
// mouse position, which the model keeps once for the whole list, so it is consulted only for the
// row that is under the mouse.
void NarvBoxMiniSearchListDelegate::drawLocationButton(QPainter* painter, const QStyleOptionViewItem& option,
                                                       const QRect& rect, const QModelIndex& index) const
{
    const QRect iconRect = kuiopt::calcCenterRect(rect, px(16, 16));
    const bool selected = option.state & QStyle::State_Selected;
    if (option.state & QStyle::State_MouseOver) {
        const bool overButton = rect.contains(index.data(MousePosRole).toPoint());
        QColor fill = kRowColor;
        // Away from the button the fill is fully transparent, so the rounded rectangle leaves no
        // trace.
        fill.setAlpha(overButton ? (selected ? 102 : 66) : 0);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(rect, px(2), px(2));
        const int role = overButton ? LocationIconHoverRole : LocationIconRole;
        index.data(role).value<QIcon>().paint(painter, iconRect);
    } else if (selected) {
        index.data(LocationIconRole).value<QIcon>().paint(painter, iconRect);
    }
}

void NarvBoxMiniSearchListDelegate::drawTime(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    painter->setFont(smallFont());
    painter->setPen(kMutedColor);
    painter->drawText(rect, Qt::AlignCenter, index.data(TimeTextRole).toString());
}

void NarvBoxMiniSearchListDelegate::drawSize(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // Only files show a size; the space stays reserved in calcItemRects, so the locations still
    // start in one column.
    if (index.data(KindRole).toInt() != 0)
        return;
    painter->setFont(smallFont());
    painter->setPen(kMutedColor);
    painter->drawText(rect, Qt::AlignRight | Qt::AlignVCenter, index.data(SizeTextRole).toString());
}

void NarvBoxMiniSearchListDelegate::drawSnippets(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QStringList snippets = index.data(HighlightsRole).toStringList();
    const int lines = std::min<int>(snippets.size(), index.data(MaxSnippetsRole).toInt());
    // Also keeps the division below from dividing by zero.
    if (lines == 0)
        return;
    const QStringList labels = index.data(SnippetLabelsRole).toStringList();
    const int height = rect.height() / lines;
    for (int i = 0; i < lines; ++i) {
        const QRect line(rect.left(), rect.top() + i * height, rect.width(), height);
        // value() gives an empty string past the end of the labels, where indexing would fail. The
        // first line reads "First : " and then its snippet.
        drawSnippetLine(painter, line, labels.value(i) + " : " + snippets[i]);
    }
}

// Turns the hit marks of a snippet into coloured text and escapes everything else, so that markup
// inside a document is shown as characters. The splitting has to come before the escaping, which
// would otherwise change the marks themselves and no hit would be found.
QString NarvBoxMiniSearchListDelegate::snippetHtml(const QString& text)
{
    QString plain = text.trimmed();
    for (const QChar blank : {QChar('\r'), QChar('\n'), QChar('\t')})
        plain.replace(blank, ' ');
    // The lazy match stops at the nearest closing mark, so two hits in one snippet stay separate.
    // An opening mark without a closing one is shown as ordinary text.
    static const QRegularExpression hit("<em>([\\s\\S]*?)</em>");
    QString html;
    int done = 0;
    for (auto match = hit.globalMatch(plain); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        html += plain.mid(done, found.capturedStart() - done).toHtmlEscaped();
        html += "<font color=\"" + hitColour().name() + "\">" + found.captured(1).toHtmlEscaped() + "</font>";
        // Marks the end of what has been written out. For "big " followed by a marked "cat", the
        // hit starts at 4 and spans 4 + 3 + 5 characters, so done becomes 16.
        done = found.capturedEnd();
    }
    html += plain.mid(done).toHtmlEscaped();
    // The same colour as kMutedColor, 180, 184, 199 written in hex; the two have to be changed
    // together.
    return "<font color=\"#b4b8c7\">" + html + "</font>";
}

QStaticText NarvBoxMiniSearchListDelegate::layOutSnippet(const QString& text, int width, const QFont& font) const
{
    QStaticText line;
    line.setTextFormat(Qt::RichText);
    line.setText(snippetHtml(text));
    // The margin is taken off both sides, so a width of 400 leaves 392 for the text before it
    // wraps.
    line.setTextWidth(width - 2 * kSnippetMargin);
    // Does the layout now, for an unscaled painter and this font, so that drawing the line later
    // can reuse it.
    line.prepare(QTransform(), font);
    return line;
}

// Draws the angle icon and, 20 units further in, the first row of a snippet's text. The layout
// comes from the cache or is made and stored there on first use.
void NarvBoxMiniSearchListDelegate::drawSnippetLine(QPainter* painter, const QRect& rect, const QString& text) const
{
    QRect rest = rect;
    const QRect strip = kuiopt::cutRectLeft(rest, px(16));
    PyraLiteUi::KDrawHelper::loadIcon("narvbox_mini_search_angle").paint(painter, QRect(strip.topLeft(), px(16, 16)));
    kuiopt::cutRectLeft(rest, px(4));

    painter->save();
    // The painter's own font, as the line was laid out in it: another would lay the line out again as it is drawn.
    painter->setFont(snippetFont());
    // A new width needs a new layout, so it is part of the key. The line break keeps the two
    // apart: without it, width 40 with "0a" and width 400 with "a" would share a key.
    const QString key = QString::number(rest.width()) + '\n' + text;
    QStaticText* line = m_snippetLines.object(key);
    if (!line) {
        line = new QStaticText(layOutSnippet(text, rest.width(), painter->font()));
        // The cache owns the line from here on. Its cost of 1 is far below the limit, so the
        // pointer stays valid for the drawing below.
        m_snippetLines.insert(key, line);
    }
    // The line's first row of text shows, lifted a little into the band above it.
    const QRect shown = rest.translated(0, -px(4));
    // Hides the wrapped rows of text below the first. Intersecting keeps the clip that the painter
    // already had, and the restore at the end lifts this one for the next line.
    painter->setClipRect(shown, Qt::IntersectClip);
    painter->drawStaticText(shown.left() + kSnippetMargin, shown.top() + kSnippetMargin, *line);
    painter->restore();
}

// ---- The view

NarvboxMiniSearchListView::NarvboxMiniSearchListView(QWidget* parent)
    : QListView(parent)
    , m_overlay(new NarvboxSearchListScrollBar(Qt::Vertical, this))
    , m_scrollStyle(new NarvBoxCommonScrollBarStyle(nullptr, 6))
{
    // Without tracking, moves arrive only while a button is held, and the hover would not follow
    // the mouse.
    setMouseTracking(true);
    setAccessibleName(tr("Search results"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The native bar is hidden but still holds the range and the position that the overlay
    // follows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyle(m_scrollStyle);
    m_overlay->setStyle(m_scrollStyle);
    m_overlay->hide();
    QScrollBar* native = verticalScrollBar();
    connect(native, &QScrollBar::rangeChanged, m_overlay, &NarvboxSearchListScrollBar::onRangeChanged);
    connect(native, &QScrollBar::valueChanged, m_overlay, &NarvboxSearchListScrollBar::onValueChanged);
    // The two bars drive each other; the circle ends because setValue emits nothing when the value
    // is already the current one.
    connect(m_overlay, &QScrollBar::valueChanged, native, &QScrollBar::setValue);
    // activated also covers the Enter key, so rows can be opened without the mouse.
    connect(this, &QListView::activated, this, &NarvboxMiniSearchListView::onRecentActivated);

    NarvBoxMiniSearchCtrl* controller = NarvBoxMiniSearchCtrl::instance();
    connect(this, &NarvboxMiniSearchListView::itemIconClicked, controller, &NarvBoxMiniSearchCtrl::onItemIconClick);
    connect(this, &NarvboxMiniSearchListView::itemDoubleClicked, controller, &NarvBoxMiniSearchCtrl::onItemDoubleClick);
}

// Widgets do not own a style set on them, so it is deleted here. The bars are child widgets that
// outlive this body, and must let go of the style first.
NarvboxMiniSearchListView::~NarvboxMiniSearchListView()
{
    verticalScrollBar()->setStyle(nullptr);
    m_overlay->setStyle(nullptr);
    delete m_scrollStyle;
}

// Takes the first model and ignores later ones, so the reset handler is connected once.
void NarvboxMiniSearchListView::setSearchModel(NarvBoxMiniSearchListModel* model)
{
    if (m_model || !model)
        return;
    m_model = model;
    setModel(model);
    // The rows of a new search need none of the old rows' snippet lines.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // The delegate is looked up at the time of the reset, so the model and the delegate may be
        // set in either order.
        if (m_delegate)
            m_delegate->forgetSnippets();
    });
}

void NarvboxMiniSearchListView::setSearchDelegate(NarvBoxMiniSearchListDelegate* delegate)
{
    if (m_delegate || !delegate)
        return;
    m_delegate = delegate;
    setItemDelegate(delegate);
}

void NarvboxMiniSearchListView::onRecentActivated(const QModelIndex& index)
{
    if (index.isValid())
        emit itemDoubleClicked(m_tabName, index);
}

QRect NarvboxMiniSearchListView::locationButtonRect(const QModelIndex& index) const
{
    // Without a delegate the rectangle is null and contains no point, so presses and moves count
    // as being off the button.
    return m_delegate ? m_delegate->calcItemRects(visualRect(index), index).locationButton : QRect();
}

// The list of roles must be exactly the hover role, as setHoverRow sends it; other changes go to
// the base class and may change the layout.
void NarvboxMiniSearchListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QVector<int>& roles)
{
    // The hover changes how rows look and never their size: the list would otherwise lay every row out again, for
    // each row that the mouse crosses.
    if (roles == QVector<int>{MousePosRole}) {
        // One rectangle around the rows from the one left to the one entered. update() only
        // schedules the painting, which therefore sees the mouse position that the model stores
        // after its signal.
        QRect changed;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            changed |= visualRect(topLeft.siblingAtRow(row));
        viewport()->update(changed);
        return;
    }
    QListView::dataChanged(topLeft, bottomRight, roles);
}

void NarvboxMiniSearchListView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // Over empty space the model keeps its last hover row and position.
    if (!index.isValid() || !m_model)
        return;
    m_model->setHoverRow(index.row(), event->pos());
    m_model->setOverLocationButton(locationButtonRect(index).contains(event->pos()));
    QListView::mouseMoveEvent(event);
}

// A press on the location button asks for the folder and then still goes to the base class, so the
// row is selected as well. A press on empty space is dropped, which leaves the selection as it
// was.
void NarvboxMiniSearchListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (locationButtonRect(index).contains(event->pos()))
        emit itemIconClicked(index);
    QListView::mousePressEvent(event);
}

void NarvboxMiniSearchListView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the native bar can adapt to the new size before its steps
    // are copied.
    QListView::resizeEvent(event);
    m_overlay->setSingleStep(verticalScrollBar()->singleStep());
    m_overlay->setPageStep(verticalScrollBar()->pageStep());
    const int width = m_overlay->sizeHint().width();
    // The overlay lies on top of the right edge and takes no width from the rows, so showing or
    // hiding it causes no new layout.
    m_overlay->setGeometry(this->width() - width, 0, width, height());
}

void NarvboxMiniSearchListView::enterEvent(QEvent* event)
{
    QListView::enterEvent(event);
    // A maximum of 0 means that the whole list fits and there is nothing to scroll.
    m_overlay->setVisible(m_overlay->maximum() > 0);
}

void NarvboxMiniSearchListView::leaveEvent(QEvent* event)
{
    QListView::leaveEvent(event);
    m_overlay->hide();
}
