/*
 * Takes pictures of the guide pages at one common size and of the guide button in three looks.
 * Each page is shown and exposed before it is grabbed, and the loading page is first brought to a
 * fixed text so that its shot can be repeated.
 */
#include "state_sheet.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "uikit/guides/desktop_sync_empty_page.h"
#include "uikit/guides/loading_page.h"
#include "uikit/guides/radar_switch_guide.h"
#include "uikit/widgets/bling_button.h"

namespace {

/// A page as the page stack of a tab or a feature window holds it.
void pageShot(QWidget* page, const QString& name)
{
    page->resize(px(836, 528));
    page->show();
    // A failed check here returns from this function alone; the calling test goes on to its next
    // page, though it is marked as failed.
    QVERIFY(QTest::qWaitForWindowExposed(page));
    test::scaledShot(page->grab(), name);
}

} // namespace

class GuidesShots : public QObject
{
    Q_OBJECT

private slots:
    void pages()
    {
        NarvBoxDesktopSyncEmptyGuideWidget emptyDesktop;
        pageShot(&emptyDesktop, "uikit-desktop-empty");
        NarvBoxDocMsgLoadingWidget loading(nullptr, -1);
        // Each showing, the window system's included, picks one of its texts at random; both scales show the same one.
        const QString first = NarvBoxDocMsgLoadingWidget::tr("Now is loading ...");
        loading.resize(px(836, 528));
        // The first pass runs in any case, so that the page has been exposed before its text is
        // trusted. After that, hiding and showing repeats until the wanted text comes up, at most
        // 200 times.
        for (int tries = 0; tries < 200 && (tries == 0 || loading.text() != first); ++tries) {
            loading.hide();
            loading.show();
            QVERIFY(QTest::qWaitForWindowExposed(&loading));
            QCoreApplication::processEvents();
        }
        // Reports the failure if the tries ran out. The page is still visible afterwards, so the
        // show() in pageShot does not pick a new text.
        QCOMPARE(loading.text(), first);
        pageShot(&loading, "uikit-loading");
        NarvBoxFileRadarSwitchGuideWidget radarGuide;
        pageShot(&radarGuide, "uikit-radar-switch-guide");
    }

    void guideButton()
    {
        using test::Look;
        test::StateSheet sheet({Look::Normal, Look::Hover, Look::Focus});
        sheet.addRow("Guide button", [](QWidget* parent) {
            auto* button = new KBlingBlingButton(parent);
            button->setStyleName("NarvBoxRecentFileRoamingGuideWidget-GuideButton");
            button->setText("Turn on file radar");
            button->setFixedSize(px(140, 32));
            return button;
        });
        test::scaledShot(sheet.sheet(), "uikit-guide-button");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("guides_shots")); }
};

NARVBOX_TEST(GuidesShots)
#include "guides_shots.moc"
