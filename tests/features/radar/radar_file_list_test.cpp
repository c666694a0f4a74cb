#include "features/radar/radar_file_list.h"
#include "platform/ui/lite_style.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace RadarFileRole;

namespace {

NarvBoxRadarFileInfo record(const QString& path, const QDateTime& date, bool isNew = false)
{
    NarvBoxRadarFileInfo file;
    file.path = path;
    file.name = path.section('/', -1);
    file.displayName = file.name;
    file.suffix = file.name.section('.', -1);
    file.sizeText = "2 KB";
    file.timeText = "Yesterday";
    file.date = date;
    file.isNew = isNew;
    file.sourceType = 4;
    return file;
}

QDateTime daysAgo(int days)
{
    return QDateTime::currentDateTime().addDays(-days);
}

QStringList pathsInViewOrder(const QAbstractItemModel& model)
{
    QStringList paths;
    for (int row = 0; row < model.rowCount(); ++row)
        paths << model.index(row, 0).data(Path).toString();
    return paths;
}

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, const QPoint& position)
{
    QMouseEvent event(type, position, target->mapToGlobal(position), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

/// The desktop's native file list: its model, its order, its mouse and the icons of its rows.
class RadarFileListTest : public QObject
{
    Q_OBJECT

    /// A shown list of the desktop over three files, newest first.
    struct List : test::Client
    {
        List()
        {
            NarvBoxSkin::instance()->initSkin();
            model.prependFile(record("/d/old.pdf", daysAgo(3)));
            model.prependFile(record("/d/new.docx", daysAgo(1), true));
            model.prependFile(record("/d/mid.xlsx", daysAgo(2)));
            view.setSourceType(4);
            view.setMouseTracking(true); // as its owner does
            view.setFileModel(&model);
            view.setDelegate(new RadarFileListviewDelegate(&view));
            view.sortByTime();
            view.resize(420, 400);
            view.show();
            exposed = QTest::qWaitForWindowExposed(&view);
        }

        QPoint rowCentre(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }
        RadarFileListviewDelegate::ItemRects rectsOf(int row) const
        {
            const QModelIndex index = view.model()->index(row, 0);
            return static_cast<RadarFileListviewDelegate*>(view.itemDelegate())
                ->calcItemRects(view.visualRect(index), view.sortModel()->mapToSource(index));
        }
        QWidget* viewport() const { return view.viewport(); }

        RadarFileListViewModel model;
        RadarFileListview view;
        bool exposed = false;
    };

private slots:
    void theModelChangesOnlyWhatItsRolesAllow()
    {
        RadarFileListViewModel model;
        model.prependFile(record("/d/a.pdf", daysAgo(1)));
        const QModelIndex row = model.index(0);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        QVERIFY(!model.setData(row, QPixmap(), Icon));
        QVERIFY(!row.data(IconReady).toBool());
        QPixmap icon(8, 8);
        icon.fill(Qt::red);
        QVERIFY(model.setData(row, icon, Icon));
        QVERIFY(row.data(IconReady).toBool());

        QVERIFY(!model.setData(row, 1, IsNew)); // not a bool
        QVERIFY(model.setData(row, true, IsNew));
        QVERIFY(!model.setData(row, true, IsNew)); // unchanged
        QVERIFY(!model.setData(row, "3", HoverButton));
        model.setHoverButton(row, RadarHoverButton::More);
        QCOMPARE(row.data(HoverButton).toInt(), 3);
        QVERIFY(!model.setData(row, "other", Name));
        QCOMPARE(changed.count(), 3);

        RadarFileListViewModel other;
        other.prependFile(record("/d/b.pdf", daysAgo(1)));
        QVERIFY(!model.data(other.index(0), Path).isValid());
    }

    void rowsAreRemovedByExactPathAndWithinTheList()
    {
        RadarFileListViewModel model;
        for (const char* name : {"c.pdf", "b.pdf", "a.pdf"})
            model.prependFile(record(QStringLiteral("/d/") + name, daysAgo(1)));
        const struct
        {
            int row;
            int count;
            bool accepted;
        } ranges[] = {{-1, 1, false}, {3, 1, false}, {0, 4, false}, {1, 0, true}, {0, -2, true}};
        for (const auto& range : ranges)
            QCOMPARE(model.removeRows(range.row, range.count), range.accepted);
        QCOMPARE(model.rowCount(), 3);

        model.removeFileByPath("/d/B.pdf");
        QCOMPARE(model.rowCount(), 3);
        model.removeFileByPath("/d/b.pdf");
        QCOMPARE(pathsInViewOrder(model), QStringList({"/d/a.pdf", "/d/c.pdf"}));
        QVERIFY(model.removeRows(0, 2));
        QCOMPARE(model.rowCount(), 0);
    }

    void theViewShowsTheNewestFirst()
    {
        List list;
        QVERIFY(list.exposed);
        QCOMPARE(pathsInViewOrder(*list.view.model()), QStringList({"/d/new.docx", "/d/mid.xlsx", "/d/old.pdf"}));
        list.model.prependFile(record("/d/today.txt", daysAgo(0)));
        QCOMPARE(list.view.model()->index(0, 0).data(Path).toString(), "/d/today.txt");
    }

    void aListInOrderIsShownAsItStandsAndOneOutOfOrderIsSorted()
    {
        test::Client client;
        RadarFileListViewModel model;
        RadarFileListview view;
        view.setFileModel(&model);
        for (const NarvBoxRadarFileInfo& file :
             {record("/d/old.pdf", daysAgo(3)), record("/d/undated.pdf", {}), record("/d/new.pdf", daysAgo(1))})
            model.prependFile(file);
        view.sortByTime();
        QCOMPARE(view.sortModel()->sortColumn(), -1);
        QCOMPARE(pathsInViewOrder(*view.model()), QStringList({"/d/new.pdf", "/d/undated.pdf", "/d/old.pdf"}));

        model.removeFileByPath("/d/undated.pdf");
        model.prependFile(record("/d/older.pdf", daysAgo(5)));
        view.sortByTime();
        QCOMPARE(view.sortModel()->sortColumn(), 0);
        QCOMPARE(pathsInViewOrder(*view.model()), QStringList({"/d/new.pdf", "/d/old.pdf", "/d/older.pdf"}));

        // The row out of order goes: what is left is in order again, and shown as it stands.
        model.removeFileByPath("/d/older.pdf");
        view.sortByTime();
        QCOMPARE(view.sortModel()->sortColumn(), -1);
        QCOMPARE(pathsInViewOrder(*view.model()), QStringList({"/d/new.pdf", "/d/old.pdf"}));
    }

    void rowsMadeElsewhereBringTheirSizeAndOrderWithThem()
    {
        const auto rowsOf = [](std::initializer_list<std::pair<int, quint64>> daysAndSizes) {
            RadarFileRows rows;
            for (const auto& [days, size] : daysAndSizes) {
                auto file = std::make_unique<NarvBoxRadarFileInfo>(
                    record(QStringLiteral("/d/%1-%2.pdf").arg(days).arg(size), daysAgo(days)));
                file->size = size;
                rows.files.push_back(std::move(file));
            }
            rows.summarise();
            return rows;
        };
        RadarFileListViewModel model;
        model.resetFiles(rowsOf({{1, 100}, {2, 20}, {3, 3}}));
        QCOMPARE(model.totalSize(), 123u);
        QVERIFY(model.isNewestFirst());

        model.prependFile(record("/d/older.pdf", daysAgo(9)));
        model.removeFileByPath("/d/2-20.pdf");
        QCOMPARE(model.totalSize(), 103u);
        QVERIFY(!model.isNewestFirst());

        model.resetFiles(rowsOf({{3, 1}, {1, 1}}));
        QCOMPARE(model.totalSize(), 2u);
        QVERIFY(!model.isNewestFirst());
        model.resetFiles({});
        QCOMPARE(model.totalSize(), 0u);
        QVERIFY(model.isNewestFirst());
    }

    void aDoubleClickIsNoSingleClick()
    {
        List list;
        QSignalSpy fast(&list.view, &RadarFileListview::itemFastClicked);
        QSignalSpy single(&list.view, &RadarFileListview::itemClicked);
        QSignalSpy twice(&list.view, &RadarFileListview::itemDoubleClicked);
        const QPoint row = list.rowCentre(1);
        send(list.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, row);
        send(list.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, row);
        send(list.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, row);
        QTest::qWait(QApplication::doubleClickInterval() + 100);

        QCOMPARE(fast.count(), 1);
        QCOMPARE(single.count(), 0);
        QCOMPARE(twice.count(), 1);
        QCOMPARE(twice.at(0).at(1).value<QModelIndex>().data(Path).toString(), "/d/mid.xlsx");
        const QVariantMap event = list.usage.last("narvbox_mainbox_radar_desktop_filelistdoclick");
        QCOMPARE(event.value("index").toString(), "2");
        QCOMPARE(event.value("fileextension").toString(), "xlsx");
        QCOMPARE(event.value("icon").toString(), "null");
    }

    void clicksReportTheRowOfTheLastLeftPress()
    {
        List list;
        QSignalSpy fast(&list.view, &RadarFileListview::itemFastClicked);
        QSignalSpy single(&list.view, &RadarFileListview::itemClicked);
        send(list.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, list.rowCentre(0));
        send(list.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, list.rowCentre(0));
        send(list.viewport(), QEvent::MouseButtonPress, Qt::RightButton, list.rowCentre(2));
        QCOMPARE(fast.count(), 2);
        QCOMPARE(fast.at(1).at(1).value<QModelIndex>().data(Path).toString(), "/d/new.docx");
        QTRY_COMPARE(single.count(), 1);
        QCOMPARE(list.usage.last("narvbox_mainbox_radar_desktop_filelistclick").value("icon").toString(), "new");

        // Below the last row: still a click, of no row.
        list.usage.clear();
        send(list.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 380));
        QTRY_COMPARE(single.count(), 2);
        QVERIFY(!single.at(1).at(1).value<QModelIndex>().isValid());
        const QVariantMap event = list.usage.last("narvbox_mainbox_radar_desktop_filelistclick");
        QCOMPARE(event.value("index").toString(), "0");
        QCOMPARE(event.value("fileextension").toString(), "");
        QCOMPARE(event.value("filecreatetime").toString(), "");
    }

    void theHoverButtonsShareAndOpenTheMenu()
    {
        List list;
        const RadarFileListviewDelegate::ItemRects rects = list.rectsOf(0);
        QVERIFY(rects.share.isValid());
        QVERIFY(rects.more.left() > rects.share.right());
        QVERIFY(rects.name.right() < rects.share.left());

        send(list.viewport(), QEvent::MouseMove, Qt::NoButton, rects.share.center());
        QCOMPARE(list.view.model()->index(0, 0).data(HoverButton).toInt(), RadarHoverButton::Share);
        // Leaving for the empty area keeps the row's state.
        send(list.viewport(), QEvent::MouseMove, Qt::NoButton, QPoint(20, 380));
        QCOMPARE(list.view.model()->index(0, 0).data(HoverButton).toInt(), RadarHoverButton::Share);

        QSignalSpy shared(&list.view, &RadarFileListview::shareFile);
        QSignalSpy menu(&list.view, &RadarFileListview::showMoreMenu);
        send(list.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, rects.share.center());
        QCOMPARE(shared.count(), 1);
        QCOMPARE(shared.at(0).at(0).value<QPersistentModelIndex>().data(Path).toString(), "/d/new.docx");
        QCOMPARE(list.usage.events("narvbox_mainbox_radar_desktop_filelistshareclick").size(), 1);

        send(list.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, rects.more.center());
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).toPoint(), QPoint(rects.more.right() - px(136), rects.more.bottom() + px(4)));
        QCOMPARE(list.usage.events("narvbox_mainbox_radar_desktop_filelistmoreclick").size(), 1);
        QCOMPARE(shared.count(), 1);
    }

    void toolTipsNameTheFileWithItsSuffix()
    {
        List list;
        auto* delegate = static_cast<RadarFileListviewDelegate*>(list.view.itemDelegate());
        const QModelIndex index = list.view.sortModel()->mapToSource(list.view.model()->index(0, 0));
        const QRect row = list.view.visualRect(list.view.model()->index(0, 0));
        const RadarFileListviewDelegate::ItemRects rects = list.rectsOf(0);
        QRect tiedTo;
        QCOMPARE(delegate->toolTipAt(row, rects.name.center(), index, &tiedTo), "new.docx");
        QCOMPARE(tiedTo, row);
        QCOMPARE(delegate->toolTipAt(row, rects.more.center(), index, &tiedTo), "more");
        QCOMPARE(tiedTo, rects.more);
        QCOMPARE(delegate->toolTipAt(row, rects.icon.center(), index, &tiedTo), "");
    }

    void iconsAreAskedForOnceAndGoToOneRowEach()
    {
        List list;
        list.model.prependFile(record("/d/new.docx", daysAgo(0))); // the same path twice
        QSignalSpy asked(&list.view, &RadarFileListview::getIndexIcon);
        list.view.requestVisibleIcons();
        QCOMPARE(asked.count(), 1);
        const QModelIndexList visible = asked.at(0).at(1).value<QModelIndexList>();
        QCOMPARE(visible.size(), 4);

        KGetExeIconTask::setPause(std::chrono::milliseconds(0));
        QStringList paths = KGetExeIconTask::pathsOf(visible);
        paths << paths.first();
        std::optional<QHash<QString, QStringList>> found;
        KGetExeIconTask(paths).start(&list.view, [&](QHash<QString, QStringList> names) { found = names; });
        QTRY_VERIFY(found.has_value());
        QCOMPARE(found->size(), 3);
        QVERIFY(found->value("/d/mid.xlsx").join(' ').contains("spreadsheet"));

        list.model.onGetIconFinished(*found);
        QStringList ready;
        for (int row = 0; row < list.model.rowCount(); ++row) {
            if (list.model.index(row).data(IconReady).toBool())
                ready << list.model.index(row).data(Path).toString() + '@' + QString::number(row);
        }
        // Of the two rows of that path, the first took the icon; the other, row 2, waits for one of its own.
        QCOMPARE(ready, QStringList({"/d/new.docx@0", "/d/mid.xlsx@1", "/d/old.pdf@3"}));

        asked.clear();
        list.model.onGetIconFinished({{"/d/new.docx", {"x-office-document"}}});
        for (int row = 0; row < list.model.rowCount(); ++row)
            QVERIFY(list.model.index(row).data(IconReady).toBool());
        list.view.requestVisibleIcons();
        QCOMPARE(asked.count(), 0);
    }
};

NARVBOX_TEST(RadarFileListTest)
#include "radar_file_list_test.moc"
