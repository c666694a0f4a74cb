#pragma once

#include "routers/radar_file_info.h"
#include "uikit/views/common_list_view.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class NarvBoxCommonScrollBarStyle;

/// The roles of a radar file row, one a field of its record.
namespace RadarFileRole {
enum : int {
    Path = Qt::UserRole + 2,
    AltText,
    Name,
    DisplayName,
    Suffix,
    Icon,
    SourceType,
    ExtraText,
    Size,
    SizeText,
    Date,
    TimeText,
    IsNew,
    HoverButton,
    NoDisturb,
    IconReady,
};
}

/// The hover buttons of a row, as RadarFileRole::HoverButton holds them.
namespace RadarHoverButton {
enum : int { None = 0, Share = 2, More = 3 };
}

/// Rows of a radar list made apart from their model, on any thread, with what the model keeps of them as a whole:
/// the GUI thread then does not go through a long list for it.
struct RadarFileRows
{
    std::vector<std::unique_ptr<NarvBoxRadarFileInfo>> files;
    /// The sizes of the files together, in bytes.
    quint64 totalSize = 0;
    /// No row with a date is older than one below it.
    bool newestFirst = true;

    /// Finds the total and the order from the rows as they stand.
    void summarise();
};

/// The received files of one source, a row each, in the order they were put in.
class RadarFileListViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    ~RadarFileListViewModel() override;

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    void prependFile(const NarvBoxRadarFileInfo& file);
    /// Replaces every row with rows made elsewhere, which the model takes over as they are, in one reset.
    void resetFiles(RadarFileRows rows);
    /// Gives a row without an icon that of its suffix, when it is first asked for: a long list that is put in all at
    /// once waits for no icon per row.
    void setSuffixIcons(std::function<QPixmap(const QString& suffix)> iconOf) { m_suffixIcon = std::move(iconOf); }
    /// Whether no row is older than one below it, so that the rows as they stand are the newest first.
    bool isNewestFirst() const;
    /// The sizes of all rows' files together, in bytes.
    quint64 totalSize() const { return m_totalSize; }
    /// Removes the first row whose path is exactly \a path.
    void removeFileByPath(const QString& path);
    void setHoverButton(const QModelIndex& index, int button);
    /// The record of a row of this model; null for any other index.
    const NarvBoxRadarFileInfo* fileAt(const QModelIndex& index) const;

public slots:
    /// Gives the rows without a final icon the icon that was found for their path (the theme's icon names, best
    /// first). Each found icon goes to one row at most.
    void onGetIconFinished(QHash<QString, QStringList> iconNames);

private:
    QList<NarvBoxRadarFileInfo*> m_files;
    std::function<QPixmap(const QString&)> m_suffixIcon;
    enum class Order { NewestFirst, Mixed, Unknown };
    // Kept as the rows change, from what RadarFileRows brings: a long list is not gone through for them.
    quint64 m_totalSize = 0;
    mutable Order m_order = Order::NewestFirst;
};

/// Orders file rows by date.
class RadarFileListViewSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RadarFileListViewSortModel(QObject* parent = nullptr);
    ~RadarFileListViewSortModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

/// Lays out and paints a file row: icon, name, time, size, and the share and more buttons while the row is hovered.
class RadarFileListviewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct ItemRects
    {
        QRect icon;
        QRect name;
        QRect time;
        QRect size;
        /// Null while sharing is switched off.
        QRect share;
        QRect more;
    };

    using QStyledItemDelegate::QStyledItemDelegate;
    ~RadarFileListviewDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    ItemRects calcItemRects(const QRect& rect, const QModelIndex& index) const;
    /// The tool tips of a row, as plain text.
    QString toolTipAt(const QRect& rowRect, const QPoint& position, const QModelIndex& index, QRect* tiedTo) const;

public slots:
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void drawItemBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                     const ItemRects& rects) const;
    void drawHoverButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                         const QRect& rect, const QString& icon, int id) const;
};

/// The native list of one radar source's files. Turns the mouse into delayed single clicks, immediate fast clicks
/// and double clicks, reports them as usage events, and asks its owner for the icons of visible rows.
class RadarFileListview : public NarvBoxCommomListView
{
    Q_OBJECT

public:
    explicit RadarFileListview(QWidget* parent = nullptr);
    ~RadarFileListview() override;

    void setSourceType(int type) { m_sourceType = type; }
    int sourceType() const { return m_sourceType; }
    void setFileModel(RadarFileListViewModel* model);
    void setDelegate(RadarFileListviewDelegate* delegate);
    RadarFileListViewModel* fileModel() const { return m_fileModel; }
    RadarFileListViewSortModel* sortModel() const { return m_sortModel; }
    /// Newest first. A model that is in that order already is shown as it stands, without a sort.
    void sortByTime();
    void requestVisibleIcons();

signals:
    void itemClicked(int type, const QModelIndex& index);
    void itemFastClicked(int type, const QModelIndex& index);
    void itemDoubleClicked(int type, const QModelIndex& index);
    void listSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void showMoreMenu(const QPoint& position);
    void shareFile(const QPersistentModelIndex& index);
    /// Indexes of the view's model.
    void getIndexIcon(int type, const QModelIndexList& indexes);

public slots:
    void onFileListScrollToTop();
    void onListItemClick();
    void onListScrollBarValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    /// The file-model index of the row under \a position.
    QModelIndex fileIndexAt(const QPoint& position) const;
    void postEvent(const QString& action, const QModelIndex& fileIndex) const;

    RadarFileListViewModel* m_fileModel = nullptr;
    RadarFileListviewDelegate* m_delegate = nullptr;
    RadarFileListViewSortModel* m_sortModel;
    NarvBoxCommonScrollBarStyle* m_scrollStyle;
    QTimer m_clickTimer;
    QPoint m_lastPressPos;
    int m_sourceType = 0;
};

/// Finds the icons of files off the GUI thread: the theme's icon names of each file's MIME type.
class KGetExeIconTask
{
public:
    using Done = std::function<void(QHash<QString, QStringList> iconNames)>;

    explicit KGetExeIconTask(QStringList paths)
        : m_paths(std::move(paths))
    {
    }
    ~KGetExeIconTask();

    /// The pause before each hundredth path, so that a long list does not keep the disk to itself. For tests.
    static void setPause(std::chrono::milliseconds pause);
    /// The paths of the rows of \a indexes (of the view's model) whose icon is not final.
    static QStringList pathsOf(const QModelIndexList& indexes);

    /// Runs in the background and gives the result to \a done on \a receiver's thread, while that lives.
    void start(QObject* receiver, Done done) const;
    /// The work itself; the first names found for a path stay.
    QHash<QString, QStringList> doTask() const;

private:
    QStringList m_paths;
};
