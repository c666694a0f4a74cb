/*
 * Keeps, sorts and paints the files of one source as a list, and finds their icons in the
 * background. The model owns the records and fills costly fields on first use; the view sees the
 * records through a sorting proxy, so an index from the view must be mapped before the model
 * accepts it. The delegate's layout serves both painting and hit tests. Scrolling reports the
 * visible rows that still lack a final icon; a task turns their paths into icon names off the GUI
 * thread, and the model makes pixmaps of those. setFileModel and setDelegate must both have been
 * called before hovering and the row buttons work.
 */
#include "features/radar/radar_file_list.h"

#include "core/helpers/debug_output.h"
#include "core/helpers/display_text.h"
#include "core/helpers/preferences.h"
#include "core/usage_event.h"
#include "platform/runtime/background.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/views/common_scroll_bar_style.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QToolTip>

#include <algorithm>
#include <atomic>

namespace Draw = PyraLiteUi::KDrawHelper;
using namespace RadarFileRole;

namespace {

const QString kDelegateClass = QStringLiteral("RadarFileListviewDelegate");
const QString kButtonClass = QStringLiteral("NarvboxFileModeDelegate-Button");
// The side of a row's icon before px. The layout and the pixmaps made in onGetIconFinished both
// use it, so change it here and the two stay alike.
constexpr int kIconPixels = 24;

// Shared by all icon tasks and read on their background threads while setPause may write it, hence
// atomic. Zero means no pause.
std::atomic<qint64> g_iconPauseMs{1000};

// Source 2 with "click" gives "narvbox_mainbox_radar_wechat_filelistclick". A source that is not
// in the table gives an empty name, on which postEvent sends nothing.
QString eventName(int sourceType, const QString& action)
{
    static const QHash<int, QString> sources{{1, "qq"}, {2, "wechat"}, {3, "download"}, {4, "desktop"}};
    const QString source = sources.value(sourceType);
    return source.isEmpty() ? QString() : QStringLiteral("narvbox_mainbox_radar_%1_filelist%2").arg(source, action);
}

QFont themeFont(const QString& property)
{
    return Draw::getFontFromTheme(kDelegateClass, property, QApplication::font());
}

/// Whether no row with a date is older than a later one: a row without a date is in its place anywhere, as the sort
/// takes it. \a Rows holds pointers to records, owning or not.
template <typename Rows>
bool newestFirst(const Rows& rows)
{
    // The date of the nearest dated row above. Comparing with that one is enough, as the dates
    // before it have already been found not to rise. Equal dates pass: 5, none, 5, 3 is in order,
    // while 5, none, 6 is not.
    const QDateTime* newer = nullptr;
    for (const auto& file : rows) {
        if (!file->date.isValid())
            continue;
        if (newer && *newer < file->date)
            return false;
        newer = &file->date;
    }
    return true;
}

/// Lets go of rows taken out of a model: of their pixmaps here, on the GUI thread that pixmaps belong to, and of the
/// rest of a long list off it.
void releaseRows(QList<NarvBoxRadarFileInfo*> rows)
{
    std::vector<std::unique_ptr<NarvBoxRadarFileInfo>> owned;
    // With the room reserved first, no emplace_back has to allocate, so a failed allocation cannot
    // lose a record between its raw pointer and its owner.
    owned.reserve(rows.size());
    for (NarvBoxRadarFileInfo* file : std::as_const(rows)) {
        if (!file->icon.isNull())
            file->icon = QPixmap();
        owned.emplace_back(file);
    }
    qzr::releaseInBackground(std::move(owned));
}

} // namespace

// The file model.

RadarFileListViewModel::~RadarFileListViewModel()
{
    qDeleteAll(m_files);
}

QModelIndex RadarFileListViewModel::index(int row, int column, const QModelIndex& parent) const
{
    // A flat list: one column, and no row has children. The record travels in the index as its
    // internal pointer, but fileAt finds it by row number.
    if (parent.isValid() || column != 0 || row < 0 || row >= m_files.size())
        return {};
    return createIndex(row, column, m_files.at(row));
}

int RadarFileListViewModel::rowCount(const QModelIndex&) const
{
    return m_files.size();
}

const NarvBoxRadarFileInfo* RadarFileListViewModel::fileAt(const QModelIndex& index) const
{
    // An index of the proxy fails the model test, so callers holding a view index must map it to
    // the source first. The row test catches an index kept from when the list was longer.
    if (!index.isValid() || index.model() != this || index.row() >= m_files.size())
        return nullptr;
    return m_files.at(index.row());
}

QVariant RadarFileListViewModel::data(const QModelIndex& index, int role) const
{
    // Taken from the list rather than from fileAt's const result, because the icon, the size text
    // and the time text are written into the record when they are first asked for, although this
    // method is const.
    NarvBoxRadarFileInfo* const file = fileAt(index) ? m_files.at(index.row()) : nullptr;
    if (!file)
        return {};
    switch (role) {
    case Path:
        return file->path;
    case AltText:
        return file->altText;
    case Name:
        return file->name;
    case DisplayName:
        return file->displayName;
    case Suffix:
        return file->suffix;
    case Icon:
        // The suffix icon is a stand-by: it is kept in the record, but iconReady stays false, so
        // the view still reports the row as waiting and the icon task can replace it.
        if (file->icon.isNull() && m_suffixIcon)
            file->icon = m_suffixIcon(file->suffix);
        return file->icon;
    case SourceType:
        return file->sourceType;
    case ExtraText:
        return file->extraText;
    case Size:
        return file->size;
    case SizeText:
        if (file->sizeText.isEmpty())
            file->sizeText = narvbox::NarvBoxHelper::formatFileSize(file->size);
        return file->sizeText;
    case Date:
        return file->date;
    case TimeText:
        // Made when a row is first drawn: a long list that is put in all at once waits for no clock per row.
        if (file->timeText.isEmpty() && file->date.isValid())
            file->timeText = narvbox::NarvBoxHelper::friendlyDateTime(file->date, QDateTime::currentDateTime());
        return file->timeText;
    case IsNew:
        return file->isNew;
    case HoverButton:
        return file->hoverButton;
    case NoDisturb:
        return file->noDisturb;
    case IconReady:
        return file->iconReady;
    default:
        return {};
    }
}

bool RadarFileListViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    NarvBoxRadarFileInfo* file = const_cast<NarvBoxRadarFileInfo*>(fileAt(index));
    if (!file)
        return false;
    // An empty role list tells views that any role may have changed. That suits the Icon case,
    // which changes IconReady as well.
    const auto changed = [&] {
        emit dataChanged(index, index, {});
        return true;
    };
    switch (role) {
    case Icon: {
        const QPixmap icon = value.value<QPixmap>();
        // A null pixmap is refused, so iconReady cannot become true for a row that has nothing to
        // draw.
        if (icon.isNull())
            return false;
        file->icon = icon;
        file->iconReady = true;
        return changed();
    }
    case IsNew:
    case NoDisturb: {
        if (value.userType() != QMetaType::Bool)
            return false;
        bool& field = role == IsNew ? file->isNew : file->noDisturb;
        // Writing the value that is already there returns false and emits nothing, which spares a
        // repaint.
        if (field == value.toBool())
            return false;
        field = value.toBool();
        return changed();
    }
    case HoverButton:
        // mouseMoveEvent writes this on each move over a row, so an unchanged button must end
        // here, or the row would be repainted with every movement.
        if (value.userType() != QMetaType::Int || file->hoverButton == quint64(value.toInt()))
            return false;
        file->hoverButton = quint64(value.toInt());
        return changed();
    default:
        return false;
    }
}

bool RadarFileListViewModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A count larger than the whole list is refused, but a range that merely runs past the end is
    // cut. With 5 rows, removing 4 from row 3 gives last = min(7, 5) - 1 = 4 and takes rows 3 and
    // 4; a count of 6 fails. A count of zero or less succeeds and changes nothing.
    if (parent.isValid() || row < 0 || row >= m_files.size() || count > m_files.size())
        return false;
    if (count <= 0)
        return true;
    const int last = std::min(row + count, int(m_files.size())) - 1;
    beginRemoveRows({}, row, last);
    // From the bottom up, so that taking one row does not shift those still to go. The size is
    // subtracted while the record still exists.
    for (int r = last; r >= row; --r) {
        m_totalSize -= m_files.at(r)->size;
        delete m_files.takeAt(r);
    }
    // Rows in order stay so as some go; rows out of order may come into order.
    if (m_order == Order::Mixed)
        m_order = Order::Unknown;
    endRemoveRows();
    return true;
}

void RadarFileRows::summarise()
{
    // Starts from zero, so it can be run again after the rows have changed. It must run after the
    // last change and before resetFiles, which takes over both results without going through the
    // rows.
    totalSize = 0;
    for (const std::unique_ptr<NarvBoxRadarFileInfo>& file : files)
        totalSize += file->size;
    // The leading :: picks the function above; the plain name would mean the member that is being
    // assigned.
    newestFirst = ::newestFirst(files);
}

void RadarFileListViewModel::prependFile(const NarvBoxRadarFileInfo& file)
{
    // In a list that is in order the first dated row is the newest, so the new date needs
    // comparing with that one alone. If that row is from 10:00, a file from 9:00 makes the list
    // Mixed, while one from 10:00 or without a date leaves it in order. Mixed stays Mixed, as a
    // row on top cannot mend the rows below, and Unknown is left for isNewestFirst to settle.
    if (m_order == Order::NewestFirst && file.date.isValid()) {
        const auto dated = std::find_if(m_files.cbegin(), m_files.cend(),
                                        [](const NarvBoxRadarFileInfo* below) { return below->date.isValid(); });
        if (dated != m_files.cend() && file.date < (*dated)->date)
            m_order = Order::Mixed;
    }
    beginInsertRows({}, 0, 0);
    // The model owns a copy of its own, so the caller's record need not outlive the call.
    m_files.prepend(new NarvBoxRadarFileInfo(file));
    m_totalSize += file.size;
    endInsertRows();
}

void RadarFileListViewModel::resetFiles(RadarFileRows rows)
{
    beginResetModel();
    // The old rows go only after beginResetModel has told the views to drop their state. The
    // exchange leaves m_files empty, ready for the new rows, and passes ownership of the old ones
    // on.
    releaseRows(std::exchange(m_files, {}));
    m_files.reserve(int(rows.files.size()));
    for (std::unique_ptr<NarvBoxRadarFileInfo>& file : rows.files)
        m_files << file.release();
    m_totalSize = rows.totalSize;
    m_order = rows.newestFirst ? Order::NewestFirst : Order::Mixed;
    endResetModel();
}

bool RadarFileListViewModel::isNewestFirst() const
{
    // Only removing rows from a Mixed list leads to Unknown. The pass through the list waits until
    // someone asks, so many removals in a row cost one pass, and the answer is then kept.
    if (m_order == Order::Unknown)
        m_order = newestFirst(m_files) ? Order::NewestFirst : Order::Mixed;
    return m_order == Order::NewestFirst;
}

void RadarFileListViewModel::removeFileByPath(const QString& path)
{
    for (int row = 0; row < m_files.size(); ++row) {
        if (m_files.at(row)->path == path) {
            removeRows(row, 1);
            return;
        }
    }
}

void RadarFileListViewModel::setHoverButton(const QModelIndex& index, int button)
{
    setData(index, button, HoverButton);
}

// The hash is a copy that is used up: a path leaves it once a row has taken it, and the loop stops
// when it is empty, so a few visible icons near the top do not cost a walk through a long list.
void RadarFileListViewModel::onGetIconFinished(QHash<QString, QStringList> iconNames)
{
    for (int row = 0; row < m_files.size() && !iconNames.isEmpty(); ++row) {
        if (m_files.at(row)->iconReady)
            continue;
        const auto found = iconNames.find(m_files.at(row)->path);
        if (found == iconNames.end())
            continue;
        QIcon icon;
        // The theme may lack the exact name, so the more general one is tried next. An empty list
        // of names, as for a file of unknown type, goes straight to the suffix icon below.
        for (const QString& name : *found) {
            icon = QIcon::fromTheme(name);
            if (!icon.isNull())
                break;
        }
        if (icon.isNull())
            icon = ::KDrawHelper::loadFileIconBySuffix(m_files.at(row)->suffix);
        iconNames.erase(found);
        if (!icon.isNull())
            setData(index(row), icon.pixmap(px(kIconPixels), px(kIconPixels)), Icon);
    }
}

// The sort model.

RadarFileListViewSortModel::RadarFileListViewSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // lessThan compares dates itself only while this role is set; with another role the proxy's
    // own comparison takes over.
    setSortRole(Date);
}

RadarFileListViewSortModel::~RadarFileListViewSortModel() = default;

bool RadarFileListViewSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    if (sortRole() != Date)
        return QSortFilterProxyModel::lessThan(left, right);
    // Straight from the records: a sort of a long list makes a great many comparisons.
    if (const auto* files = qobject_cast<const RadarFileListViewModel*>(sourceModel())) {
        const NarvBoxRadarFileInfo* a = files->fileAt(left);
        const NarvBoxRadarFileInfo* b = files->fileAt(right);
        // Without a date on either side neither row is less than the other. That is why
        // newestFirst may pass over rows without a date.
        return a && b && a->date.isValid() && b->date.isValid() && a->date < b->date;
    }
    // For a source model of another class, whose records cannot be reached directly, the dates
    // come through the Date role.
    const QDateTime a = left.data(Date).toDateTime();
    const QDateTime b = right.data(Date).toDateTime();
    return a.isValid() && b.isValid() && a < b;
}

// The delegate.

RadarFileListviewDelegate::~RadarFileListviewDelegate() = default;

QSize RadarFileListviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height must not depend on the row, because the view turns on uniform item sizes and
    // applies one row's size to the rest.
    return {option.rect.width(), px(54)};
}

RadarFileListviewDelegate::ItemRects RadarFileListviewDelegate::calcItemRects(const QRect& rect,
                                                                              const QModelIndex& index) const
{
    // Painting, tool tips and mouse handling all use these rectangles, so what is drawn and what
    // reacts stay together. If px changed nothing, a 300 by 54 row at the origin would have
    // content from x 7 to 292, the icon from 19 to 42, the more button from 269 to 292, share from
    // 242 to 265, and the name from 58 to 234.
    ItemRects rects;
    const int inset = px(7);
    const QRect content = rect.adjusted(inset, inset, -inset, -inset);
    const int button = px(24);
    rects.icon = QRect(content.left() + px(12), content.top() + px(8), px(kIconPixels), px(kIconPixels));

    rects.more = QRect(0, 0, button, button);
    rects.more.moveCenter(content.center());
    rects.more.moveRight(content.right());
    rects.share = QRect(0, 0, button, button);
    rects.share.moveCenter(content.center());
    rects.share.moveRight(rects.more.left() - px(4));

    const QFont nameFont = themeFont("text-name");
    rects.name = QRect(QPoint(rects.icon.right() + px(16), content.top()),
                       QPoint(rects.share.left() - px(8), content.top() + QFontMetrics(nameFont).height() - 1));

    // Must be the font that drawContent uses for the time. The measured width also decides where
    // the size begins, so another font would cut the time or let the two texts meet.
    const QFont timeFont = themeFont("text-time");
    const QFontMetrics timeMetrics(timeFont);
    const int timeWidth = timeMetrics.horizontalAdvance(index.data(TimeText).toString());
    rects.time = QRect(QPoint(rects.name.left(), content.bottom() - timeMetrics.height()),
                       QPoint(rects.name.left() + timeWidth, content.bottom()));
    rects.size = QRect(QPoint(rects.time.right() + px(10), rects.time.top()),
                       QPoint(rects.time.right() + px(10) + px(70), rects.time.bottom()));

    // Cleared last, because the name's right edge is taken from this rectangle. The name thus
    // keeps its width whether sharing is on or off, and users of the rectangles test share with
    // isValid.
    if (!narvbox::NarvBoxHelper::readSFSupportSwitch())
        rects.share = QRect();
    return rects;
}

void RadarFileListviewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Marks the view's current row as focused even where the option came without that state. Only
    // drawContent goes through here; the background is drawn with the option as the view gave it.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        view && view->currentIndex() == index)
        option->state |= QStyle::State_HasFocus;
    option->index = index;
    option->features |= QStyleOptionViewItem::HasDecoration;
}

void RadarFileListviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    const ItemRects rects = calcItemRects(option.rect, index);
    drawItemBackground(painter, option, index);
    drawContent(painter, option, index, rects);
    painter->restore();
}

void RadarFileListviewDelegate::drawItemBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    const int radius = px(Draw::getHintFromTheme(kDelegateClass, "borderRadius", 6));
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    // The class ending in NoDisturb is chosen by the IsNew role; the NoDisturb role plays no part
    // in painting here.
    const QString className =
        index.data(IsNew).toBool() ? QStringLiteral("%1-NoDisturb").arg(kDelegateClass) : kDelegateClass;
    Draw::KDrawBackGroundExArgs args;
    args.roundFlags = 15;
    args.borderRadius = radius;
    args.fixedShape = true;
    Draw::drawBackGround(painter, option.rect, className, option, args);
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void RadarFileListviewDelegate::drawContent(QPainter* painter, const QStyleOptionViewItem& given,
                                            const QModelIndex& index, const ItemRects& rects) const
{
    QStyleOptionViewItem option = given;
    initStyleOption(&option, index);
    painter->save();
    // Cut in the middle, so a long name keeps both its start and its end in view.
    Draw::drawText(painter, rects.name, index.data(DisplayName).toString(), 0x61, themeFont("text-name"),
                   kDelegateClass, option, Qt::ElideMiddle, "text-name");
    Draw::drawText(painter, rects.size, index.data(SizeText).toString(), Qt::AlignLeft, themeFont("text-filesize"),
                   kDelegateClass, option, Qt::ElideNone, "text-filesize");
    Draw::drawText(painter, rects.time, index.data(TimeText).toString(), Qt::AlignLeft, themeFont("text-time"),
                   kDelegateClass, option, Qt::ElideNone, "text-time");

    // This read is what makes the model fetch a missing suffix icon, so rows that are not drawn
    // cost none. The fallback below appears only if that gives nothing either.
    const QPixmap icon = index.data(Icon).value<QPixmap>();
    if (!icon.isNull()) {
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rects.icon, icon);
    } else {
        static const QIcon fallback(":/icons_svg/40x40/narvbox_default_avatar.svg");
        Draw::drawIcon(painter, rects.icon, fallback);
    }

    if (rects.share.isValid())
        drawHoverButton(painter, option, index, rects.share, "narvbox_share", RadarHoverButton::Share);
    drawHoverButton(painter, option, index, rects.more, "narvbox_more", RadarHoverButton::More);
    painter->restore();
}

void RadarFileListviewDelegate::drawHoverButton(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index, const QRect& rect, const QString& icon,
                                                int id) const
{
    // A record keeps its HoverButton value when the pointer goes to another row, as mouseMoveEvent
    // writes only to the row under the pointer. The mouse-over state therefore has to decide
    // whether buttons show at all.
    if (!option.index.isValid() || !(option.state & QStyle::State_MouseOver))
        return;
    if (index.data(HoverButton).toInt() == id) {
        const int radius = px(Draw::getHintFromTheme(kButtonClass, "borderRadius", 0));
        painter->setRenderHint(QPainter::Antialiasing, radius > 0);
        Draw::KDrawBackGroundExArgs args;
        args.roundFlags = 15;
        args.borderRadius = radius;
        args.fixedShape = true;
        Draw::drawBackGround(painter, rect, kButtonClass, option, args);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    const int inset = px(4);
    Draw::drawIcon(painter, rect.adjusted(inset, inset, -inset, -inset), Draw::loadIcon(icon));
}

QString RadarFileListviewDelegate::toolTipAt(const QRect& rowRect, const QPoint& position, const QModelIndex& index,
                                             QRect* tiedTo) const
{
    // An empty result means that no tip belongs here, and tiedTo is then left untouched. Otherwise
    // it receives the area within which the tip stays up.
    const ItemRects rects = calcItemRects(rowRect, index);
    // The name as the row shows it, whole, also where the row cuts it short.
    if (rects.name.contains(position)) {
        *tiedTo = rowRect;
        return index.data(DisplayName).toString();
    }
    if (rects.share.isValid() && rects.share.contains(position)) {
        *tiedTo = rects.share;
        return tr("share file");
    }
    if (rects.more.contains(position)) {
        *tiedTo = rects.more;
        return tr("more");
    }
    return {};
}

bool RadarFileListviewDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The option's rectangle is in viewport coordinates, so the global position has to be brought
    // there before it is compared.
    const QPoint position = view->viewport()->mapFromGlobal(event->globalPos());
    QRect tiedTo;
    const QString text = toolTipAt(option.rect, position, index, &tiedTo);
    if (text.isEmpty()) {
        // A tip from another part of the row may still be showing.
        QToolTip::hideText();
    } else {
        // Tool tips read rich text; a file's name is shown as it is.
        QToolTip::showText(event->globalPos(), text.toHtmlEscaped(), view->viewport(), tiedTo);
    }
    return true;
}

// The view.

RadarFileListview::RadarFileListview(QWidget* parent)
    : NarvBoxCommomListView(parent)
    , m_sortModel(new RadarFileListViewSortModel(this))
    , m_scrollStyle(new NarvBoxCommonScrollBarStyle(nullptr, 6))
{
    setStyleSheet("QListView {background-color: #FFFFFF;}");
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalScrollBar()->setStyle(m_scrollStyle);
    setCustomScrollBar(true, false, px(3));
    setViewMargins(QMargins(0, 0, px(9), 0));
    // With scrolling by item the scroll bar's value is a row number, which
    // onListScrollBarValueChanged depends on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Every row has the same height: the view need not measure fifty thousand of them.
    setUniformItemSizes(true);

    connect(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigFileListScrollToTop, this,
            &RadarFileListview::onFileListScrollToTop);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RadarFileListview::onListScrollBarValueChanged);
    m_clickTimer.setSingleShot(true);
    connect(&m_clickTimer, &QTimer::timeout, this, &RadarFileListview::onListItemClick);
}

RadarFileListview::~RadarFileListview()
{
    // setStyle takes no ownership, and the scroll bar is destroyed later, with the base class. It
    // must let go of the style before the style is deleted.
    verticalScrollBar()->setStyle(nullptr);
    delete m_scrollStyle;
}

void RadarFileListview::setFileModel(RadarFileListViewModel* model)
{
    // The proxy becomes the view's model, so indexAt, currentIndex and the signal for icons deal
    // in proxy indexes, while m_fileModel needs indexes mapped to it.
    m_fileModel = model;
    m_sortModel->setSourceModel(model);
    setModel(m_sortModel);
}

void RadarFileListview::setDelegate(RadarFileListviewDelegate* delegate)
{
    // Kept with its own type as well, since the mouse handlers need calcItemRects. Qt's
    // setItemDelegate takes no ownership, so the caller must keep the delegate alive while the
    // list uses it.
    m_delegate = delegate;
    setItemDelegate(delegate);
}

// Column -1 makes the proxy follow the model's own order, and column 0 sorts through lessThan,
// descending, to put the latest date on top.
void RadarFileListview::sortByTime()
{
    // A scan's rows come in order, and new files come at the top: a sort of a long list would stall the window for
    // nothing, where the rows as they stand are the order that it would give.
    if (m_fileModel && m_fileModel->isNewestFirst())
        m_sortModel->sort(-1, m_sortModel->sortOrder());
    else
        m_sortModel->sort(0, Qt::DescendingOrder);
}

void RadarFileListview::requestVisibleIcons()
{
    // Repeats the scroll handler at the present position, for rows that changed without any
    // scrolling.
    onListScrollBarValueChanged(verticalScrollBar()->value());
}

void RadarFileListview::onFileListScrollToTop()
{
    scrollToTop();
}

QModelIndex RadarFileListview::fileIndexAt(const QPoint& position) const
{
    return m_sortModel->mapToSource(indexAt(position));
}

void RadarFileListview::postEvent(const QString& action, const QModelIndex& fileIndex) const
{
    const QString name = eventName(m_sourceType, action);
    if (name.isEmpty())
        return;
    const NarvBoxRadarFileInfo* file = m_fileModel ? m_fileModel->fileAt(fileIndex) : nullptr;
    const QModelIndex viewIndex = m_sortModel->mapFromSource(fileIndex);
    narvbox::UsageFields fields;
    // The place as the user sees it, counted from 1 in the view's order rather than the model's:
    // the top row gives "1". Without a record it is "0".
    fields.insert("index", QString::number(file && viewIndex.isValid() ? viewIndex.row() + 1 : 0));
    fields.insert("fileextension", file ? file->suffix : QString());
    fields.insert("filesize", file ? fileIndex.data(SizeText).toString() : QString());
    fields.insert("icon", file && file->isNew ? "new" : "null");
    fields.insert("filecreatetime", file ? file->date.toString(Qt::ISODate) : QString());
    narvbox::postUsageEvent(name, fields);
}

void RadarFileListview::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the selection is already up to date when the click signals are
    // sent.
    NarvBoxCommomListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_lastPressPos = event->pos();
        // The click waits for the double-click interval, so that a second press can still turn it
        // into a double click. The event is gone by then, hence the stored position.
        m_clickTimer.start(QApplication::doubleClickInterval());
    }
    emit itemFastClicked(m_sourceType, fileIndexAt(m_lastPressPos));
}

void RadarFileListview::onListItemClick()
{
    if (narvbox::NarvBoxHelper::isDebugViewLogEnabled())
        narvbox::NarvBoxHelper::debugOutput("radar report item press");
    const QModelIndex index = fileIndexAt(m_lastPressPos);
    // No test for a valid index: a click on the empty area is reported too, with index "0", and
    // the signal then carries an invalid index. A double click there is dropped instead.
    postEvent("click", index);
    emit itemClicked(m_sourceType, index);
}

void RadarFileListview::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press here instead of to mousePressEvent. Stopping the timer drops the
    // pending single click, so a receiver gets one or the other.
    m_clickTimer.stop();
    NarvBoxCommomListView::mouseDoubleClickEvent(event);
    if (narvbox::NarvBoxHelper::isDebugViewLogEnabled())
        narvbox::NarvBoxHelper::debugOutput("radar report item double click");
    const QModelIndex index = fileIndexAt(event->pos());
    if (!index.isValid())
        return;
    postEvent("doclick", index);
    emit itemDoubleClicked(m_sourceType, index);
}

void RadarFileListview::mouseMoveEvent(QMouseEvent* event)
{
    // Both indexes are needed: visualRect takes the view's own, while the file model accepts only
    // the mapped one.
    const QModelIndex viewIndex = indexAt(event->pos());
    const QModelIndex index = m_sortModel->mapToSource(viewIndex);
    if (!viewIndex.isValid() || !m_fileModel || !m_delegate || !index.isValid())
        return;
    const RadarFileListviewDelegate::ItemRects rects = m_delegate->calcItemRects(visualRect(viewIndex), index);
    // None is written as well when the pointer is on neither button, which clears the highlight as
    // it leaves one.
    int state = RadarHoverButton::None;
    if (rects.share.isValid() && rects.share.contains(event->pos()))
        state = RadarHoverButton::Share;
    else if (rects.more.contains(event->pos()))
        state = RadarHoverButton::More;
    m_fileModel->setHoverButton(index, state);
    NarvBoxCommomListView::mouseMoveEvent(event);
}

void RadarFileListview::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex viewIndex = indexAt(event->pos());
    const QModelIndex index = m_sortModel->mapToSource(viewIndex);
    if (!viewIndex.isValid() || !m_fileModel || !m_delegate || !index.isValid())
        return;
    const RadarFileListviewDelegate::ItemRects rects = m_delegate->calcItemRects(visualRect(viewIndex), index);
    if (rects.share.isValid() && rects.share.contains(event->pos())) {
        // A persistent index follows its row, so a receiver may hold it while other rows come and
        // go.
        emit shareFile(QPersistentModelIndex(index));
        postEvent("shareclick", index);
    } else if (rects.more.contains(event->pos())) {
        postEvent("moreclick", index);
        // A point in viewport coordinates, below the button and to its left. For the row at the
        // origin measured in calcItemRects, the button ends at (292, 38), which gives (156, 42).
        emit showMoreMenu(QPoint(rects.more.right() - px(136), rects.more.bottom() + px(4)));
    }
    NarvBoxCommomListView::mouseReleaseEvent(event);
}

void RadarFileListview::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    NarvBoxCommomListView::selectionChanged(selected, deselected);
    emit listSelectionChanged(selected, deselected);
}

void RadarFileListview::onListScrollBarValueChanged(int value)
{
    if (!model() || value < 0)
        return;
    const QModelIndex first = model()->index(value, 0);
    if (!first.isValid())
        return;
    const int spacing = this->spacing();
    const QRect visible = viewport()->rect();
    // Steps through the visible rows with one probe just inside the top of each. Without spacing,
    // rows of 54 pixels starting at 0 are probed at 1, 55 and 109. The walk ends at the viewport's
    // edge or below the last row, so its cost does not grow with the list.
    QPoint probe(visualRect(first).x(), visualRect(first).y() + 1 + 2 * spacing);
    QModelIndexList waiting;
    while (visible.contains(probe)) {
        const QModelIndex index = indexAt(probe);
        if (!index.isValid())
            break;
        const QRect rect = visualRect(index);
        probe = QPoint(rect.x(), rect.y() + rect.height() + 1 + 2 * spacing);
        if (!index.data(IconReady).toBool())
            waiting << index;
    }
    if (!waiting.isEmpty())
        emit getIndexIcon(m_sourceType, waiting);
}

// The icon task.

KGetExeIconTask::~KGetExeIconTask() = default;

void KGetExeIconTask::setPause(std::chrono::milliseconds pause)
{
    // A task that is already running picks up the new value at its next hundredth path.
    g_iconPauseMs = pause.count();
}

QStringList KGetExeIconTask::pathsOf(const QModelIndexList& indexes)
{
    // Reads the model, so it belongs on the GUI thread; the task afterwards carries plain strings.
    // Rows whose icon became final since the signal are left out.
    QStringList paths;
    for (const QModelIndex& index : indexes) {
        if (!index.data(IconReady).toBool())
            paths << index.data(Path).toString();
    }
    return paths;
}

QHash<QString, QStringList> KGetExeIconTask::doTask() const
{
    QMimeDatabase mimes;
    QHash<QString, QStringList> found;
    for (int n = 1; n <= m_paths.size(); ++n) {
        // Counted from 1, so 250 paths pause twice, before the 100th and the 200th. Repeated paths
        // count as well, since they are skipped only afterwards.
        if (n % 100 == 0 && g_iconPauseMs > 0)
            QThread::msleep(g_iconPauseMs);
        const QString& path = m_paths.at(n - 1);
        if (found.contains(path))
            continue;
        const QMimeType type = mimes.mimeTypeForFile(path);
        QStringList names;
        // Plain text gives "text-plain" and then "text-x-generic". An unrecognised file gets an
        // empty list but is still entered, which lets onGetIconFinished settle its row with the
        // suffix icon.
        if (type.isValid() && !type.isDefault())
            names << type.iconName() << type.genericIconName();
        found.insert(path, names);
    }
    return found;
}

void KGetExeIconTask::start(QObject* receiver, Done done) const
{
    // The background work holds a copy of the task, so the task object itself may be gone before
    // the work ends. Only names come back, because pixmaps have to be made on the GUI thread.
    qzr::runInBackground(
        receiver, [task = *this] { return task.doTask(); },
        [done = std::move(done)](QHash<QString, QStringList> names) { done(std::move(names)); });
}
