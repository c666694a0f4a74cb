/*
 * Checks which words the desktop-sync band shows for a state and a file count, without a window or
 * a list around it. setSyncState() picks the page, and the helpers read the labels of that page
 * alone and compare them with the translated source text. The rotating label is tested both inside
 * its page and by itself, with its ticks called by hand.
 */
#include "features/radar/desktop_sync_state_content.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

#include <QStackedWidget>
#include <QTest>

namespace {

/// The texts of the page in sight.
QStringList shownTexts(const DesktopSyncStateContent& content)
{
    QStringList texts;
    // The other pages of the stack keep their labels and texts, so a search from the content
    // itself would also find words that nobody sees.
    const QWidget* page = content.findChild<QStackedWidget*>()->currentWidget();
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

/// The words that the person reads for a source text of the band.
QString shown(const char* text, int count = -1)
{
    // Translated in the band's own context, so the comparison holds in any language. The source
    // text is the key and has to match the band's letter by letter.
    const QString words = DesktopSyncStateContent::tr(text);
    // A negative count means a text without a place for a number; 0 would still be filled in.
    return count < 0 ? words : words.arg(count);
}

} // namespace

/// The desktop-sync band's texts by state.
class DesktopSyncStateContentTest : public QObject
{
    Q_OBJECT

private slots:
    void eachStateShowsItsTexts()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        DesktopSyncStateContent content;
        content.show();

        content.setSyncState(0, 0);
        QVERIFY(shownTexts(content).contains(shown("Desktop cloud synchronization")));
        // The same state with files to count: 12 replaces the general title by the sentence with
        // the number.
        content.setSyncState(0, 12);
        QVERIFY(shownTexts(content).contains(shown("%1 desktop files have beenorganized for you", 12)));

        // States 7 and -1 share one text.
        const struct
        {
            int state;
            const char* text;
        } pages[] = {{1, "Synchronizing..."},      {2, "Access your desktop files on your phone"},
                     {4, "Preparing..."},          {5, "Suspended"},
                     {7, "Getting desktop files"}, {-1, "Getting desktop files"}};
        for (const auto& page : pages) {
            content.setSyncState(page.state, 0);
            QVERIFY2(shownTexts(content).contains(shown(page.text)), page.text);
        }
        content.setSyncState(1, 0);
        auto* turning = content.findChild<QStackedWidget*>()->currentWidget()->findChild<DesktopSyncRotatingLabel*>();
        QVERIFY(turning && turning->isVisible());
        // The angle moves with a timer, so the event loop has to run before it rises above 0.
        QTRY_VERIFY(turning->isTurning() && turning->angle() > 0);
        content.setSyncState(2, 0);
        // The pointer still refers to the label on the page just left: its turning has to stop
        // once it is out of sight.
        QVERIFY(!turning->isTurning());
    }

    void theFailedCountFollowsEachReport()
    {
        test::Client client;
        DesktopSyncStateContent content;
        content.setSyncState(3, 0);
        QVERIFY(shownTexts(content).contains(shown("Some files are not synchronized")));
        content.setSyncState(3, 4);
        QVERIFY(shownTexts(content).contains(shown("%1 files are not synchronized, you can't view across devices", 4)));
        // Leaves state 3 and comes back with another count, so that the 4 of the earlier report
        // cannot remain.
        content.setSyncState(2, 0);
        content.setSyncState(3, 1);
        QVERIFY(shownTexts(content).contains(shown("%1 files are not synchronized, you can't view across devices", 1)));
    }

    void theAngleStaysWithinTenTurns()
    {
        DesktopSyncRotatingLabel label;
        label.show();
        // onTimeout() is called directly, and no event loop runs in between, so exactly 400 ticks
        // are counted.
        for (int tick = 0; tick < 400; ++tick)
            label.onTimeout();
        QVERIFY(label.angle() < 3600 && label.angle() >= 0);
        // 400 ticks of 23.76 degrees make 9504, less two rounds of 3600 leaves 2304. Comparing
        // rounded hundredths absorbs the small errors of 400 additions.
        QCOMPARE(qRound(label.angle() * 100), qRound((400 * 23.76 - 3600 * 2) * 100));
    }
};

NARVBOX_TEST(DesktopSyncStateContentTest)
#include "desktop_sync_state_content_test.moc"
