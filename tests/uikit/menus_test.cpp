/*
 * Tests the popup menus and their rows: margins, icon column, colours and separator line of single
 * rows, then the file menus that name the item they act on and take in rows for recommended
 * applications. For these, insertRecAppActions asks the registered Provider for a list, and a
 * triggered row comes back to it through onRecAppAction. The number at the start of the file name
 * sets how many applications are offered, so a test can compare the whole menu, read by rows(),
 * with a list of captions.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/menus/action_widget.h"
#include "uikit/menus/file_common_menu.h"
#include "uikit/menus/rec_app.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QWidgetAction>

namespace {

/// Recommends "App 1" to "App n" for a file named after n, such as "3.docx", and notes what it is told.
class Provider : public KRecAppProvider
{
public:
    // The provider is found through a static instance, so a test must create one before it inserts
    // rows and keep it alive while they are used. Once it is destroyed, instance() is null again.
    Provider() { setInstance(this); }

    QList<RecAppStruct> getRecAppList(const RecAppFileInfo& file, int entry) override
    {
        lastEntry = entry;
        QList<RecAppStruct> apps;
        // The part before the first dot is the number of applications: "3.docx" gives app1 to
        // app3. "0.docx" gives none, and so does a name without a number, as toInt() then returns
        // 0.
        for (int i = 1; i <= file.fileName.section('.', 0, 0).toInt(); ++i)
            apps.append({QString("app%1").arg(i), QString("App %1").arg(i)});
        return apps;
    }
    void setParentWidget(QWidget* widget) override { parent = widget; }
    void setSourceName(const QString& name) override { source = name; }
    void onRecAppAction() override
    {
        // sender() is the action that was triggered, so this works only when it is called through
        // a signal connection. The application travels as a property of that action, which shows
        // which row was launched.
        launched.append(sender()->property("__KRecAppStruct__").value<RecAppStruct>().id);
    }

    int lastEntry = -1;
    QWidget* parent = nullptr;
    QString source;
    QStringList launched;
};

RecAppFileInfo localFile(const QString& name)
{
    return {.fileName = name, .localPath = "/tmp/" + name};
}

/// The menu's rows as their captions, "|" for a separator.
QStringList rows(const QMenu& menu)
{
    QStringList captions;
    for (QAction* action : menu.actions()) {
        // The cast is unchecked and relies on the menu holding widget actions alone, separators
        // included. A separator's widget is no KActionWidget, so the qobject_cast below gives null
        // for it.
        auto* widget = static_cast<QWidgetAction*>(action)->defaultWidget();
        const auto* row = qobject_cast<KNarvBoxSpace::KActionWidget*>(widget);
        captions.append(row ? row->text() : "|");
    }
    return captions;
}

QString translated(const char* text)
{
    // The context must be the one under which the menu's captions are translated, or the
    // comparison would fail in a language other than that of the sources.
    return QCoreApplication::translate("NarvBoxFileCommonMenu", text);
}

/// A row with its margins in sight.
class Row : public KNarvBoxSpace::KActionWidget
{
public:
    using KActionWidget::margins;

    /// The first column from the left in which the row painted its caption, which is nearly black, and whether it
    /// painted the icon, which is red.
    std::pair<int, bool> painted()
    {
        const QImage image = grab().toImage();
        int caption = -1;
        bool icon = false;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor color = image.pixelColor(x, y);
                // Half transparent edge pixels are left out by the alpha limit, and the limit on
                // the brightest channel keeps the red icon from being taken for the caption.
                // Scanning column by column makes the first hit the leftmost one.
                if (caption < 0 && color.alpha() > 128 && qMax(color.red(), qMax(color.green(), color.blue())) < 100)
                    caption = x;
                icon = icon || (color.red() > 150 && color.green() < 100);
            }
        }
        return {caption, icon};
    }
};

} // namespace

class MenusTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsHaveMarginsAndAnOptionalIconColumn()
    {
        Row row;
        QCOMPARE(row.margins(), px(8, 4, 8, 4));
        // The row keeps these margins for itself: margins() returns them, while the
        // contentsMargins() of QWidget stay empty.
        row.setContentsMargins(QMargins(0, 1, 0, 0));
        QCOMPARE(row.margins(), QMargins(0, 1, 0, 0));
        QCOMPARE(row.contentsMargins(), QMargins());
        QCOMPARE(row.sizeHint().height(), px(30));

        row.setContentsMargins(QMargins());
        row.resize(px(200), px(30));
        row.setText("Open");
        row.setIcon(PyraLiteUi::KDrawHelper::loadIcon("style_error"));
        const auto [indented, iconShown] = row.painted();
        QVERIFY(iconShown);
        // The caption starts after the left margin of 8, the icon of 16 and a gap of 6, so at
        // scale 1 not before column 30.
        QVERIFY(indented >= px(8) + px(16) + px(6));
        row.setNoIconIndent(true);
        const auto [caption, iconStillShown] = row.painted();
        QVERIFY(!iconStillShown);
        // Without the icon column the caption moves to column 10 at scale 1. The 4 pixels of slack
        // allow for the space a glyph leaves at its left.
        QVERIFY(caption >= px(8) + px(2) && caption < px(8) + px(2) + px(4));
    }

    void aRowThatCannotBeClickedHasItsOwnColours()
    {
        // The overlay colours only the class for rows that cannot be clicked, so green shows up
        // exactly when the row has switched to that class's colours.
        const test::ThemeOverlay overlay("{'KActionDisableWidget': {'background': '#ff00ff00'}}");
        KNarvBoxSpace::KActionWidget row;
        row.resize(100, 30);
        QVERIFY(row.grab().toImage().pixelColor(50, 15) != QColor(0, 255, 0));
        row.setProperty("noClickable", true);
        QCOMPARE(row.grab().toImage().pixelColor(50, 15), QColor(0, 255, 0));
    }

    void theSeparatorLineReachesTheRightEdge()
    {
        KSeparatorActionWidget separator;
        separator.resize(separator.sizeHint());
        QImage image(separator.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the image transparent where the
        // separator itself paints nothing. The line can then be seen to start at column 2 and to
        // run to the last column.
        separator.render(&image, {}, {}, QWidget::DrawChildren);
        const int middle = image.height() / 2;
        QCOMPARE(image.pixelColor(1, middle).alpha(), 0);
        QCOMPARE(image.pixelColor(2, middle), QColor(240, 240, 240));
        QCOMPARE(image.pixelColor(image.width() - 1, middle), QColor(240, 240, 240));
    }

    void aFileMenuTellsTheItemItActsOn()
    {
        NarvBoxFileRadarMenu menu;
        menu.init();
        QCOMPARE(rows(menu), QStringList({translated("Open"), translated("Open Folder"), translated("share file"),
                                          translated("Delete file")}));
        QCOMPARE(menu.recAppAnchorAction(), menu.actions().last());
        int widest = 0;
        for (QAction* action : menu.actions())
            widest = qMax(widest, static_cast<QWidgetAction*>(action)->defaultWidget()->sizeHint().width());
        QCOMPARE(menu.maxActionWidth(), widest);

        QStandardItemModel model(3, 1);
        menu.setModelIndex(model.index(1, 0));
        const auto signals_ = {&NarvBoxFileCommonMenu::openFile, &NarvBoxFileCommonMenu::openFilePath,
                               &NarvBoxFileCommonMenu::shareFile, &NarvBoxFileCommonMenu::deleteFile};
        // The signals are listed in the order of the menu's actions, so one index walks through
        // both. Each action must tell its own signal once, with the row set by setModelIndex.
        for (int i = 0; const auto signal : signals_) {
            QSignalSpy told(&menu, signal);
            menu.actions()[i++]->trigger();
            QCOMPARE(told.count(), 1);
            QCOMPARE(told[0][0].value<QPersistentModelIndex>().row(), 1);
        }
        QSignalSpy deleted(&menu, &NarvBoxFileCommonMenu::deleteFile);
        // The menu holds a persistent index, which becomes invalid when its row is removed.
        // Triggering the action must then stay silent, or a listener would delete some other item
        // or none.
        model.removeRow(1);
        menu.actions().last()->trigger();
        QCOMPARE(deleted.count(), 0);
    }

    void recommendedRowsAreReusedAndGoBeforeTheAnchor()
    {
        Provider provider;
        NarvBoxFileCommonMenu menu;
        menu.init();
        menu.setSource("radar");
        QWidget owner;
        const QStringList head = rows(menu).mid(0, 3);
        const QString last = translated("Delete file");
        const auto show = [&](const QString& name) {
            menu.insertRecAppActions(menu.recAppAnchorAction(), true, localFile(name), &owner, 4);
        };

        show("3.docx");
        QCOMPARE(rows(menu), head + QStringList({"|", "App 1", "App 2", "App 3", "|", last}));
        QCOMPARE(provider.lastEntry, 4);
        QCOMPARE(provider.parent, &owner);
        QCOMPARE(provider.source, "radar");
        // Three fixed rows and a separator come first, so the first application is at index 4 and
        // the second at index 5.
        QAction* first = menu.actions()[4];
        QAction* second = menu.actions()[5];

        // Fewer applications must leave the surplus rows out of the menu without destroying them:
        // the second action is back at index 5 when two are asked for again.
        show("1.docx");
        QCOMPARE(rows(menu), head + QStringList({"|", "App 1", "|", last}));
        QCOMPARE(menu.actions()[4], first);
        show("2.docx");
        QCOMPARE(rows(menu), head + QStringList({"|", "App 1", "App 2", "|", last}));
        QCOMPARE(menu.actions()[5], second);

        QSignalSpy triggered(&menu, &NarvBoxMenu::sigRecAppActionTriggered);
        // The reused row must report to the menu and launch the application it shows now, and do
        // each once, although it has been filled more than once.
        second->trigger();
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(provider.launched, QStringList({"app2"}));

        // With no applications the separators around them go too, so that the menu does not show
        // two lines in a row.
        show("0.docx");
        QCOMPARE(rows(menu), head + QStringList({last}));
    }

    void aFileOfWhichTooLittleIsKnownGetsNoRows()
    {
        Provider provider;
        NarvBoxFileCommonMenu menu;
        menu.init();
        const int plain = menu.actions().size();
        // A local file needs both a name and a path. The third entry is a cloud file without a
        // group, and its local path does not make up for that.
        const RecAppFileInfo incomplete[] = {
            {.fileName = "2.docx"},
            {.localPath = "/tmp/2.docx"},
            {.fileName = "2.docx", .fileId = "7", .isCloudFile = true, .localPath = "/tmp/2.docx"},
        };
        for (const RecAppFileInfo& file : incomplete) {
            menu.insertRecAppActions(menu.recAppAnchorAction(), true, localFile("2.docx"), nullptr, 4);
            // Two applications and the separators before and after them make four more actions.
            QCOMPARE(menu.actions().size(), plain + 4);
            // The rows of the file before would start its applications.
            menu.insertRecAppActions(menu.recAppAnchorAction(), true, file, nullptr, 4);
            QCOMPARE(menu.actions().size(), plain);
        }
        const RecAppFileInfo cloudFile{.fileName = "2.docx", .fileId = "7", .groupId = "8", .isCloudFile = true};
        menu.insertRecAppActions(menu.recAppAnchorAction(), true, cloudFile, nullptr, 4);
        QCOMPARE(menu.actions().size(), plain + 4);
    }

    void withoutAProviderThereAreNoRows()
    {
        NarvBoxFileCommonMenu menu;
        menu.init();
        {
            Provider provider;
            // The rows are put in while the provider lives, so that the call after its end has
            // something to remove: the menu must be back at its four own rows.
            menu.insertRecAppActions(menu.recAppAnchorAction(), true, localFile("2.docx"), nullptr, 4);
        }
        QVERIFY(!KRecAppProvider::instance());
        menu.insertRecAppActions(menu.recAppAnchorAction(), true, localFile("2.docx"), nullptr, 4);
        QCOMPARE(rows(menu).size(), 4);
    }

    void withoutAnAnchorTheRowsGoLastAndAlone()
    {
        Provider provider;
        NarvBoxMenu menu;
        menu.addSeparatorAction();
        // Without an anchor the rows are appended after a separator of their own. None follows
        // them, as nothing comes below.
        menu.insertRecAppActions(nullptr, true, localFile("2.txt"), nullptr, 0);
        QCOMPARE(rows(menu), QStringList({"|", "|", "App 1", "App 2"}));
        QVERIFY(menu.actions().first()->isSeparator());
    }

    void theBodyHasRoundCornersUnlessToldOtherwise()
    {
        NarvBoxMenu menu;
        menu.addSeparatorAction();
        menu.resize(px(120), px(40));
        const auto corner = [&] {
            QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            menu.render(&image);
            return image.pixelColor(0, 0).alpha();
        };
        QCOMPARE(corner(), 0);
        // A width of 0 gives square corners, so the corner pixel is opaque. A negative width goes
        // back to the round corners, whose outermost pixel stays transparent.
        menu.setShadowWidth(0);
        QCOMPARE(corner(), 255);
        menu.setShadowWidth(-1);
        QCOMPARE(corner(), 0);
    }
};

NARVBOX_TEST(MenusTest)
#include "menus_test.moc"
