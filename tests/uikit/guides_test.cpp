/*
 * Shows small widgets for real and checks what a user or owner would notice: the text and the
 * timeout of the loading page, the signal of the radar guide, and the colour of a button. The skin
 * is set once, before the first test, and the painting in the tests relies on it. Timing is
 * checked with signal spies, looks by reading back single pixels.
 */
#include "platform/ui/skin/skin.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/loading_page.h"
#include "uikit/guides/radar_switch_guide.h"
#include "uikit/widgets/bling_button.h"

#include <QSignalSpy>

/// The small pages that other features put into their page stacks.
class GuidesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current())); }

    void theLoadingPagePicksOneOfItsTextsAtEveryShowing()
    {
        const QStringList texts = {"Now is loading ...", "Now is loading 1 ...", "Now is loading 2 ...",
                                   "Now is loading 3 ...", "Now is loading 4 ..."};
        QSet<QString> translated;
        // Translated in the page's own context, so that the comparison holds in whatever language
        // is loaded.
        for (const QString& text : texts)
            translated.insert(NarvBoxDocMsgLoadingWidget::tr(qPrintable(text)));

        NarvBoxDocMsgLoadingWidget page(nullptr, -1);
        QSet<QString> seen;
        for (int showing = 0; showing < 60; ++showing) {
            page.show();
            QVERIFY(translated.contains(page.text()));
            seen.insert(page.text());
            page.hide();
        }
        // If the five texts are equally likely, sixty equal picks have a chance of 5 in 5^60, so
        // this does not fail by bad luck.
        QVERIFY(seen.size() > 1);
    }

    void theLoadingPageGivesUpOnceUnlessHiddenBefore()
    {
        NarvBoxDocMsgLoadingWidget never(nullptr, -1);
        QSignalSpy neverSpy(&never, &NarvBoxDocMsgLoadingWidget::sigTimeout);
        never.show();

        NarvBoxDocMsgLoadingWidget waiting(nullptr, 30);
        QSignalSpy waitingSpy(&waiting, &NarvBoxDocMsgLoadingWidget::sigTimeout);
        waiting.show();

        NarvBoxDocMsgLoadingWidget hidden(nullptr, 30);
        QSignalSpy hiddenSpy(&hidden, &NarvBoxDocMsgLoadingWidget::sigTimeout);
        hidden.show();
        // Hiding has to call off the wait that showing began.
        hidden.hide();

        QVERIFY(waitingSpy.wait());
        // Three more periods of 30 ms fit in here, enough for a repeating timer to give itself
        // away.
        QTest::qWait(100);
        QCOMPARE(waitingSpy.size(), 1);
        QCOMPARE(hiddenSpy.size(), 0);
        QCOMPARE(neverSpy.size(), 0);
    }

    void theRadarGuidesButtonAsksForItsRadar()
    {
        NarvBoxFileRadarSwitchGuideWidget guide;
        QSignalSpy clicks(&guide, &NarvBoxFileRadarSwitchGuideWidget::guidBtnClicked);
        guide.resize(600, 400);
        guide.show();
        QTest::mouseClick(guide.guideButton(), Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().first().toInt(), 0);
        QVERIFY(!guide.guideButton()->text().isEmpty());
    }

    void aBlingButtonTakesItsLookFromItsStyleName()
    {
        // The colour is written with its alpha first: ff for opaque, then ff0000 for red.
        const test::ThemeOverlay overlay("{'Loud': {'background': '#ffff0000'}}");
        KBlingBlingButton button;
        button.resize(80, 30);
        QCOMPARE(button.themeClass(), "KBlingBlingButton");
        const QColor plain = button.grab().toImage().pixelColor(40, 15);
        button.setStyleName("Loud");
        QCOMPARE(button.grab().toImage().pixelColor(40, 15), QColor("#ff0000"));
        // An empty style name brings back the class name as the key of the look.
        button.setStyleName({});
        QCOMPARE(button.themeClass(), "KBlingBlingButton");
        QCOMPARE(button.grab().toImage().pixelColor(40, 15), plain);
    }
};

NARVBOX_TEST(GuidesTest)
#include "guides_test.moc"
