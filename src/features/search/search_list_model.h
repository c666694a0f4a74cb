#pragma once

#include <QPoint>
#include <QStandardItemModel>

/// The roles of a result record.
namespace SearchRole {
enum : int {
    IconRole = Qt::UserRole,
    NameRole,
    LocationRole,
    LocationLabelRole,
    TimeTextRole = Qt::UserRole + 5,
    SizeTextRole,
    FileIdRole,
    GroupIdRole,
    IsCloudRole,
    HighlightsRole = Qt::UserRole + 10,
    KindRole = Qt::UserRole + 12,
    // What the list serves for laying a row out.
    IconSizeRole,
    TitleSizeRole,
    LocationButtonSizeRole = Qt::UserRole + 16,
    TimeSizeRole,
    SizeSizeRole,
    PartsRole,
    SnippetHeightRole,
    MaxSnippetsRole,
    SnippetLabelsRole,
    MousePosRole,
    LocationIconRole = Qt::UserRole + 27,
    LocationIconHoverRole,
};
}

/// What a cloud record is: KindRole.
enum class SearchKind { File = 0, Group = 1, Folder = 2, DeletedFolder = 3, LinkedFolder = 4 };

/// One result tab's rows, as the controller appends them page by page, with the paging counts that the controller
/// sets and the layout values of a row.
class NarvBoxMiniSearchListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Part { Icon = 0x1, Title = 0x10, Location = 0x100, LocationButton = 0x1000, Time = 0x10000, Size = 0x100000 };
    static constexpr int kMaxSnippets = 5;

    explicit NarvBoxMiniSearchListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int pageSize() const { return m_pageSize; }
    void setPageSize(int size) { m_pageSize = size; }
    int nextFetchCount() const { return std::min(m_pageSize, m_totalCount - m_loadedCount); }
    int loadedCount() const { return m_loadedCount; }
    int totalCount() const { return m_totalCount; }
    void setLoadedCount(int count) { m_loadedCount = count; }
    void setTotalCount(int count) { m_totalCount = count; }
    /// The model takes the items.
    void appendItems(const QList<QStandardItem*>& items);
    void clearAll();

    int hoverRow() const { return m_hoverRow; }
    void setHoverRow(int row, const QPoint& mousePos);
    void setOverLocationButton(bool over) { m_overLocationButton = over; }

signals:
    void fetchMoreData(int count);

private:
    int m_parts = Icon | Title | Location | LocationButton | Time | Size;
    int m_hoverRow = -1;
    QPoint m_mousePos{-1, -1};
    bool m_overLocationButton = false;
    int m_pageSize = 50;
    int m_loadedCount = 0;
    int m_totalCount = 0;
    QStringList m_snippetLabels;
};
