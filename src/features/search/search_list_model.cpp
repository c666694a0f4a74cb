/*
 * Serves stored result records together with computed layout values, so that painting code asks
 * for sizes, icons and snippet height through roles. Roles without a case of their own fall
 * through to the stored item. Paging rests on two counts set from outside: the view asks whether
 * more can be fetched, the model answers with a signal, and the receiver appends rows and moves
 * the counts. The hover state belongs to the model as a whole, not to a row.
 */
#include "features/search/search_list_model.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

using namespace SearchRole;

NarvBoxMiniSearchListModel::NarvBoxMiniSearchListModel(QObject* parent)
    : QStandardItemModel(parent)
    , m_snippetLabels{tr("First"), tr("Second"), tr("Third"), tr("Fourth"), tr("Fifth")}
{
}

QVariant NarvBoxMiniSearchListModel::data(const QModelIndex& index, int role) const
{
    const auto sized = [this](Part part, const QVariant& size) { return m_parts & part ? size : QVariant(); };
    switch (role) {
    case Qt::ToolTipRole:
        // The flag describes the place last under the mouse, so it applies whichever index is
        // asked about.
        return m_overLocationButton ? tr("Open the location of the file")
                                    : QStandardItemModel::data(index, NameRole).toString().toHtmlEscaped();
    case IconSizeRole:
        return sized(Icon, px(24, 24));
    case TitleSizeRole:
        return sized(Title, px(500, 20));
    case LocationButtonSizeRole:
        return sized(LocationButton, px(20, 20));
    case TimeSizeRole:
        return sized(Time, px(102, 16));
    case SizeSizeRole:
        return sized(Size, px(68, 16));
    case PartsRole:
        return m_parts;
    case SnippetHeightRole: {
        const int snippets = QStandardItemModel::data(index, HighlightsRole).toStringList().size();
        // Two snippets take 2 x 24 units, seven are cut to five lines and take 120, and none takes
        // 0.
        return std::min<int>(snippets, kMaxSnippets) * px(24);
    }
    case MaxSnippetsRole:
        return kMaxSnippets;
    case SnippetLabelsRole:
        return m_snippetLabels;
    case MousePosRole:
        return m_mousePos;
    case LocationIconRole:
        return PyraLiteUi::KDrawHelper::loadIcon("narvbox_mini_icon_path");
    case LocationIconHoverRole:
        return PyraLiteUi::KDrawHelper::loadIcon("narvbox_mini_icon_path_light");
    default:
        return QStandardItemModel::data(index, role);
    }
}

bool NarvBoxMiniSearchListModel::canFetchMore(const QModelIndex&) const
{
    // Zero counts mean that no first page has arrived; the view must not start paging before then.
    // With 180 of 200 loaded this holds, and fetchMore asks for min(50, 20) = 20.
    return m_totalCount != 0 && m_loadedCount != 0 && m_loadedCount < m_totalCount;
}

void NarvBoxMiniSearchListModel::fetchMore(const QModelIndex&)
{
    emit fetchMoreData(nextFetchCount());
}

void NarvBoxMiniSearchListModel::appendItems(const QList<QStandardItem*>& items)
{
    for (QStandardItem* item : items)
        appendRow(item);
}

void NarvBoxMiniSearchListModel::clearAll()
{
    // The counts and the hover row are reset before clear(), whose reset signal makes views look
    // at the model again. A hover row left over would point past the new rows.
    m_loadedCount = 0;
    m_totalCount = 0;
    m_hoverRow = -1;
    clear();
}

void NarvBoxMiniSearchListModel::setHoverRow(int row, const QPoint& mousePos)
{
    if (row < 0 || row >= rowCount())
        return;
    // Covers both the row left and the row entered: going from 3 to 7 gives 3 to 7, and a first
    // hover on 5 gives 5 to 5. The signal goes out even when the row stays the same, so the
    // location button's highlight follows the mouse within it.
    const int first = m_hoverRow < 0 ? row : std::min(m_hoverRow, row);
    const int last = std::max(m_hoverRow, row);
    // The role named tells the view that only the hover changed.
    emit dataChanged(index(first, 0), index(last, 0), {MousePosRole});
    m_hoverRow = row;
    m_mousePos = mousePos;
}
