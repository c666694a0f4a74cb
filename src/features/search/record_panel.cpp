/*
 * Shows the stored search texts as a wrapping row of chips, newest first, with a button that
 * clears them. A clicked chip sends its full text to the controller, and the controller's
 * onAddSearchRecord signal brings in a text whose chip is then added or moved to the front. The
 * panel maps each text to its chip in m_items and keeps their order in m_records; the two must
 * change together, and the stored records are updated alongside. The flow layout puts each new
 * item first, which gives the chips the same order as m_records.
 */
#include "features/search/record_panel.h"

#include "cloudclient/drel_util.h"
#include "core/usage_event.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_records.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

QFont recordFont()
{
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(px(12));
    return font;
}

// Can be null. The callers check for that, and the panel then works with its chips alone.
NarvBoxMiniSearchRecordHelper* store()
{
    return NarvBoxMiniSearchRecordHelper::instance();
}

} // namespace

// ---- Flow layout

NarvBoxMiniFlowLayout::NarvBoxMiniFlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
}

// takeAt hands over ownership, so the items are deleted here. A widget item does not own its
// widget; the chips belong to their parent widget.
NarvBoxMiniFlowLayout::~NarvBoxMiniFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// Places the items at once over the whole parent instead of waiting for a layout request. Without
// a parent widget nothing happens.
void NarvBoxMiniFlowLayout::relayout()
{
    if (QWidget* parent = parentWidget())
        doLayout({0, 0, parent->width(), parent->height()}, false);
}

// Prepending makes index 0 the item added last, which is what shows the newest chip first.
void NarvBoxMiniFlowLayout::addItem(QLayoutItem* item)
{
    m_items.prepend(item);
    relayout();
}

// An index out of range must give null, as that ends the loop in the destructor and Qt's own walks
// over a layout. The caller owns the returned item, and the remaining ones close the gap
// immediately.
QLayoutItem* NarvBoxMiniFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    relayout();
    return item;
}

void NarvBoxMiniFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// Items can wrap, so the largest single one decides, not their sum. Items of 60x24 and 100x24 with
// side margins of 16 need 132x24.
QSize NarvBoxMiniFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// A spacing of 0 or more given to the constructor wins. Otherwise the parent widget's style or the
// parent layout is asked, and if that yields -1, the item's own style for two neighbouring push
// buttons. The result can still be -1.
int NarvBoxMiniFlowLayout::spacingFor(int own, QStyle::PixelMetric metric, Qt::Orientation orientation,
                                      QWidget* widget) const
{
    if (own >= 0)
        return own;
    int value = -1;
    if (QObject* parent = this->parent(); parent && parent->isWidgetType())
        value = static_cast<QWidget*>(parent)->style()->pixelMetric(metric, nullptr, static_cast<QWidget*>(parent));
    else if (auto* layout = qobject_cast<QLayout*>(this->parent()))
        value = layout->spacing();
    if (value == -1 && widget)
        value = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
    return value;
}

// Fills lines from the left and returns the height needed, margins included; with testOnly nothing
// is moved. Three 90x24 items with spacing 8 in a width of 200 and no margins: the first two start
// at x 0 and 98, the third would end at 286, so it goes to y 32 and the result is 56.
int NarvBoxMiniFlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        QWidget* widget = item->widget();
        const int spaceX = spacingFor(m_horizontalSpacing, QStyle::PM_LayoutHorizontalSpacing, Qt::Horizontal, widget);
        const int spaceY = spacingFor(m_verticalSpacing, QStyle::PM_LayoutVerticalSpacing, Qt::Vertical, widget);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // The trailing spacing is taken off so that an item may end flush with the edge;
        // QRect::right() is one less than that edge. The lineHeight test keeps an item wider than
        // the area on the line it starts, instead of leaving an empty line above it.
        if (nextX - spaceX > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry({QPoint(x, y), hint});
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

// ---- Chip

NarvBoxMiniRecordItem::NarvBoxMiniRecordItem(const QString& text, QWidget* parent)
    : NarvBoxFlatButton(parent)
    , m_text(text)
{
    const QFont font = recordFont();
    setFont(font);
    // Only the label is shortened, to px(93); m_text keeps the full text for the search. The width
    // follows the shortened label plus px(16), so unscaled a chip is at most 109 wide.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, px(93));
    setText(shown);
    // Tooltips can be read as rich text; escaping makes a record containing <b> show those
    // characters.
    setToolTip(text.toHtmlEscaped());
    setCursor(Qt::PointingHandCursor);
    setFixedSize(QFontMetrics(font).horizontalAdvance(shown) + px(16), px(24));
    const QColor textColor(79, 93, 121);
    setTextColors(textColor, textColor, textColor, textColor);
    setBackgroundColors(QColor(198, 206, 214, 66), QColor(198, 206, 214, 102), QColor(198, 206, 214, 153));
    setBorderRadius(px(4));
    connect(this, &QAbstractButton::clicked, this, &NarvBoxMiniRecordItem::onClicked);
}

void NarvBoxMiniRecordItem::onClicked()
{
    // Searching again moves this record to the front, which replaces this chip: pass a copy of the text.
    const QString text = m_text;
    emit sigRecordItemClicked(text);
}

// ---- Panel

NarvBoxMiniSearchRecordWidget::NarvBoxMiniSearchRecordWidget(QWidget* parent)
    : QWidget(parent)
    , m_chipArea(new QWidget(this))
    , m_flow(new NarvBoxMiniFlowLayout(m_chipArea, px(8), px(8)))
{
    setFixedHeight(px(152));
    const QFont font = recordFont();

    auto* header = new QWidget(this);
    header->setFixedHeight(px(40));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(px(16, 8, 20, 8));
    auto* title = new QLabel(tr("Search Records"), header);
    title->setFont(font);
    title->setFixedHeight(px(16));
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::WindowText, QColor(65, 75, 95));
    title->setPalette(titleColours);
    headerLayout->addWidget(title, 0, Qt::AlignVCenter);
    headerLayout->addStretch();

    auto* clear = new NarvBoxFlatButton(header);
    clear->setText(tr("Clear Records"));
    clear->setFont(font);
    const QIcon icon = PyraLiteUi::KDrawHelper::loadIcon("narvbox_mini_clear_record");
    const QPixmap pixmap = icon.pixmap(px(16, 16));
    clear->setIconPixmaps(pixmap, pixmap, pixmap);
    clear->setIconSize(px(16, 16));
    clear->setIconPosition(NarvBoxFlatButton::IconLeft);
    clear->setSpacing(px(4));
    // Unscaled, the 28 beyond the text hold the 16 icon and the 4 gap, and leave 8 spare.
    clear->setFixedSize(QFontMetrics(font).horizontalAdvance(clear->text()) + px(28), px(16));
    const auto colour = [](const char* property, const QColor& fallback) {
        return PyraLiteUi::KDrawHelper::getColorFromTheme("NarvBoxMiniSearchRecordWidget", property, fallback);
    };
    clear->setTextColors({68, 78, 99}, colour("clearBtn-text-hover", {96, 141, 250}),
                         colour("clearBtn-text-down", {31, 114, 241}));
    clear->setCursor(Qt::PointingHandCursor);
    connect(clear, &QAbstractButton::clicked, this, &NarvBoxMiniSearchRecordWidget::onClearRecords);
    headerLayout->addWidget(clear, 0, Qt::AlignVCenter);

    m_chipArea->setFixedHeight(px(116));
    m_flow->setContentsMargins(px(16, 0, 16, 0));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(m_chipArea);

    NarvBoxMiniSearchCtrl* controller = NarvBoxMiniSearchCtrl::instance();
    connect(this, &NarvBoxMiniSearchRecordWidget::setRecordToSearch, controller,
            &NarvBoxMiniSearchCtrl::onSetRecordToSearch);
    connect(controller, &NarvBoxMiniSearchCtrl::onAddSearchRecord, this,
            &NarvBoxMiniSearchRecordWidget::onAddSearchRecord);
    connect(this, &NarvBoxMiniSearchRecordWidget::clearRecords, controller,
            &NarvBoxMiniSearchCtrl::onClearSearchRecord);

    // Oldest first, so that the newest ends at the front, as it was stored.
    if (NarvBoxMiniSearchRecordHelper* records = store()) {
        // A copy is needed, because onAddSearchRecord writes each text back to the store during
        // the loop.
        const QStringList stored = records->records();
        for (auto text = stored.crbegin(); text != stored.crend(); ++text)
            onAddSearchRecord(*text);
    }
}

// Does nothing more for a text without a chip, so onAddSearchRecord can call it for new texts too.
void NarvBoxMiniSearchRecordWidget::removeChip(const QString& text)
{
    m_records.removeAll(text);
    NarvBoxMiniRecordItem* chip = m_items.take(text);
    if (!chip)
        return;
    m_flow->removeWidget(chip);
    // Deletion waits for the event loop, so the chip is hidden now or it would stay visible over
    // its neighbours until then.
    chip->hide();
    // It may be the chip whose click is being handled.
    chip->deleteLater();
}

void NarvBoxMiniSearchRecordWidget::onAddSearchRecord(const QString& text)
{
    // The reference may point at a string owned by something removeChip changes, so a copy is
    // taken first.
    const QString record = text;
    // Removing an existing chip first makes a repeated text move to the front instead of appearing
    // twice.
    removeChip(record);
    if (NarvBoxMiniSearchRecordHelper* records = store())
        records->addRecord(record);
    auto* chip = new NarvBoxMiniRecordItem(record, m_chipArea);
    m_items.insert(record, chip);
    m_flow->addWidget(chip);
    // A child created after its parent was shown stays invisible until it is shown itself.
    chip->show();
    m_records.prepend(record);
    connect(chip, &NarvBoxMiniRecordItem::sigRecordItemClicked, this,
            &NarvBoxMiniSearchRecordWidget::setRecordToSearch);
    // Each call adds at most one chip, so removing one is enough. The list is newest first, so
    // with a limit of 3 the fourth text, at index 3, is the oldest.
    if (m_items.size() > NarvBoxMiniSearchRecordHelper::maxRecordCount())
        removeChip(m_records.value(NarvBoxMiniSearchRecordHelper::maxRecordCount()));
}

void NarvBoxMiniSearchRecordWidget::onClearRecords()
{
    // The keys are copied out because removeChip takes entries from m_items during the loop.
    const QStringList texts = m_items.keys();
    for (const QString& text : texts)
        removeChip(text);
    m_records.clear();
    if (NarvBoxMiniSearchRecordHelper* records = store())
        records->clearRecords();
    // Emitted after the chips and the store have been cleared, so slots see the finished state.
    emit clearRecords();
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_cleanrecordclick",
                            {{"islogined", PyraLiteUi::KDrelUtil::instance()->isLogined() ? "true" : "false"}});
}

void NarvBoxMiniSearchRecordWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 1, QColor(238, 239, 245));
}
