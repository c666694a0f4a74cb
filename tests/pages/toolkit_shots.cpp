/*
 * Drives the toolkit's gallery in a page window and saves a picture of each stage under a
 * "toolkit-" name. The scenes keep their state between steps, so the order matters: in files() the
 * removal must be over before the rename starts, and the prompt closed before the folder is
 * opened.
 */
#include "pages/gallery.h"
#include "platform/ui/lite_style.h"
#include "support/base/shots.h"
#include "support/web/local_page.h"

class ToolkitShots : public QObject
{
    Q_OBJECT

    static void shot(test::PageWindow& page, const QString& name)
    {
        QVERIFY(page.waitForPaint());
        test::shot(&page, "toolkit-" + name);
    }

private slots:
    void parts()
    {
        test::PageWindow page(px(900, 760));
        QVERIFY(page.open(galleryScene("parts")));
        shot(page, "parts");
    }

    void files()
    {
        test::PageWindow page(px(900, 620));
        QVERIFY(page.open(galleryScene("files")));
        QVERIFY(page.click("text=Budget"));
        page.press(Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(page.waitFor("text=2 selected"));
        shot(page, "list");
        QVERIFY(page.rightClick("text=Launch plan"));
        shot(page, "menu");
        QVERIFY(page.click("text=Remove"));
        shot(page, "confirmation");
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.rightClick("text=Budget"));
        QVERIFY(page.click("text=Rename"));
        // Team.jpg is a name the folder already holds, so confirming it keeps the prompt open and
        // the picture shows its complaint; Cancel is then what closes it.
        QVERIFY(page.type("#dialog-name", "Team.jpg"));
        QVERIFY(page.click("#dialog-confirm"));
        shot(page, "prompt");
        QVERIFY(page.click("#dialog-cancel"));
        QVERIFY(page.doubleClick("text=Photos"));
        shot(page, "empty");
    }

    void tasks()
    {
        test::PageWindow page(px(420, 560));
        QVERIFY(page.open(galleryScene("tasks")));
        QVERIFY(page.waitFor("text=Task 1.mp4"));
        shot(page, "tasks");
        QVERIFY(page.click("text=Failed"));
        QVERIFY(page.waitFor("#retry"));
        shot(page, "error");
    }
};

NARVBOX_TEST(ToolkitShots)
#include "toolkit_shots.moc"
