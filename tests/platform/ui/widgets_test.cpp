/*
 * Checks the small building blocks of the user interface against real widgets: start-up timing,
 * rounded masks, rectangle cutting, delayed building, the loading animation, see-through overlays
 * and scroll bar clicks. Each slot makes its own widgets, but the timing object belongs to the
 * application and is shared by the whole run.
 */
#include "platform/ui/compositor.h"
#include "platform/ui/core_application.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/widgets/delay_init.h"
#include "platform/ui/widgets/loading_widget.h"
#include "support/base/runner.h"

#include <QScrollBar>
#include <QSignalSpy>

class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpEndsInTheEventLoop()
    {
        // Start-up finishes once in a process and slots run in the order they are declared, so
        // this one has to stay first: the check below needs an event loop that has not run yet.
        KThreadTiming* timing = KCoreApplication::getThreadTiming();
        QVERIFY(!timing->isThreadTimingFinished());
        QVERIFY(QSignalSpy(timing, &KThreadTiming::threadTiming).wait());
        QVERIFY(timing->isThreadTimingFinished());
    }

    void roundedMasksAreAlikeInEveryCorner()
    {
        const QRect rect(0, 0, 40, 30);
        // The last radius is half the height of 30, so there the two curves of a side meet with no
        // straight edge between them.
        for (const int radius : {2, 6, 15}) {
            const QRegion mask = zoreroz::roundedMask(rect, radius);
            QVERIFY(!mask.contains(rect.topLeft()));
            QVERIFY(mask.contains(QPoint(radius, 0)));
            for (int y = 0; y < rect.height(); ++y) {
                for (int x = 0; x < rect.width(); ++x) {
                    const bool inside = mask.contains(QPoint(x, y));
                    QCOMPARE(mask.contains(QPoint(rect.right() - x, y)), inside);
                    QCOMPARE(mask.contains(QPoint(x, rect.bottom() - y)), inside);
                }
            }
        }
        QCOMPARE(zoreroz::roundedMask(rect, 0), QRegion(rect));
    }

    void cutsShareOutARectangle()
    {
        QRect rect(10, 20, 100, 50);
        // Each cut returns a slice and shrinks rect for the next one. The left cut leaves (20,20
        // 90x50).
        QCOMPARE(kuiopt::cutRectLeft(rect, 10), QRect(10, 20, 10, 50));
        // A QSize is centred along the cut edge, at y = 20 + (50 - 10) / 2 = 40, yet the full
        // height goes with it: (20,20 70x50) is left.
        QCOMPARE(kuiopt::cutRectRight(rect, QSize(20, 10)), QRect(90, 40, 20, 10));
        QCOMPARE(kuiopt::cutRectTop(rect, QSize(30, 5)), QRect(40, 20, 30, 5));
        QCOMPARE(kuiopt::cutRectBottom(rect, 5), QRect(20, 65, 70, 5));
        QCOMPARE(rect, QRect(20, 25, 70, 40));
    }

    void contentIsBuiltOnceWhenFirstShown()
    {
        struct Lazy : KLiteUiDelayInit<QWidget>
        {
            using KLiteUiDelayInit::KLiteUiDelayInit;
            // Noting the property at build time records both facts at once: the length of the list
            // counts the builds, and its value shows that the mark was set meanwhile.
            void delayInit() override { builds << property("_initializing_").toBool(); }
            QList<bool> builds;
        };
        QWidget window;
        Lazy child(&window);
        QVERIFY(child.builds.isEmpty());
        window.show();
        child.hide();
        child.show();
        QCOMPARE(child.builds, {true});
        QVERIFY(!child.property("_initializing_").toBool());
    }

    void theLoadingAnimationRunsOnlyWhileShown()
    {
        KxCommonLoadingWidget loading;
        auto* movie = loading.findChild<KMovieLabel*>();
        QVERIFY(!movie->isPlaying());
        loading.show();
        const QImage first = movie->grab().toImage();
        QVERIFY(test::waitFor([&] { return movie->grab().toImage() != first; }));
        loading.hide();
        QVERIFY(!movie->isPlaying());
        QCOMPARE(loading.accessibleName(), "Loading, please wait");
    }

    void anOverlayShowsItsParentWithoutACompositor()
    {
        QWidget window;
        window.setPalette(QPalette(Qt::red));
        window.show();
        QDialog overlay(&window);
        zoreroz::makeSeeThrough(&overlay);
        overlay.setGeometry(window.geometry());
        overlay.show();
        // A dialog is a window and does not inherit its parent's palette, so red here has come
        // from the parent.
        QCOMPARE(overlay.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    }

    void aScrollBarIsAllGroove()
    {
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.resize(10, 400);
        bar.show();
        // The handle is 400 * 100 / (300 + 100) = 100 pixels long. A click at 398 falls below it
        // and moves one page; an arrow button there would move a single step, to 1. The handle
        // then covers 100 to 200, so the click at 150 changes nothing.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, {5, 398});
        QCOMPARE(bar.value(), 100);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, {5, 150});
        QCOMPARE(bar.value(), 100);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, {5, 1});
        QCOMPARE(bar.value(), 0);
    }
};

NARVBOX_TEST(WidgetsTest)
#include "widgets_test.moc"
