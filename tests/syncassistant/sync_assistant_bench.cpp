/*
 * Measures two costs of the assistant and reports them as figures. The first test floods the open
 * window with progress notices from a timer while a stall watch runs on the same event loop. The
 * second asks the script interface directly, without the page, for program icons: a small request
 * first, then a large one of the same kinds, so that the two times can be compared.
 */
#include "assistant_fixture.h"
#include "platform/cloud/events.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/web/direct_page.h"
#include "syncassistant/sync_assistant_js_api.h"

#include <QElapsedTimer>

namespace {

/// One progress push of the service for the tasks of the fixture, as large as a page of rows makes it.
QMap<QString, QString> progressNotice(int round)
{
    QJsonArray items;
    for (int task = 1; task <= 3; ++task)
        items.append(QJsonObject{{"syncTaskId", QString::number(task)},
                                 {"status", 2},
                                 {"fileName", "Budget.xlsx"},
                                 {"fileSize", 1 << 20},
                                 {"completeSize", (round * 997) % (1 << 20)}});
    const QByteArray data = QJsonDocument(QJsonObject{{"itemList", items}}).toJson(QJsonDocument::Compact);
    return {{"type", "syncAssistantNotifyProgressChanged"}, {"data", data.toBase64()}};
}

} // namespace

class SyncAssistantBench : public QObject
{
    Q_OBJECT

private slots:
    void progressPushesLeaveTheWindowResponsive()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));

        // Created only once the list is there, so that opening the window is not part of the
        // figure.
        const test::StallWatch watch;
        QTimer pushes;
        int round = 0;
        pushes.setInterval(10);
        QObject::connect(&pushes, &QTimer::timeout, [&] {
            f.service.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, progressNotice(++round));
        });
        pushes.start();
        QTest::qWait(3000);
        pushes.stop();
        test::reportFigure("sync assistant: longest stall of the window, 100 pushes a second", watch.longestMs(), "ms",
                           50);
        // A timer drops the timeouts it is too late for, so a busy window gets fewer than the 300
        // pushes that 10 ms would allow; the count tells how heavy the load really was.
        test::reportFigure("sync assistant: progress pushes sent in 3 s", round, "pushes");
    }

    void programIconsAreMadeOncePerKind()
    {
        QWidget window;
        // A child of the window on the stack: it must be declared after the window, to be
        // destroyed first, or the window would delete it.
        QWidget owner(&window);
        KxWebViewContainer container(&window, 0, "bench");
        container.setJavaScriptObject("clientAPI", new narvbox::KSyncAssistantJsApi(&container, &owner));
        test::DirectPage direct(&container);
        const QStringList suffixes{"docx", "xlsx", "pptx", "pdf", "txt"};
        const auto icons = [&](int rows) {
            QJsonArray wanted;
            // The suffixes repeat every five rows, so 5 rows hold each kind once and 500 rows hold
            // each kind 100 times, under task ids of their own.
            for (int row = 0; row < rows; ++row)
                wanted.append(QJsonObject{{"taskId", QString::number(row)}, {"suffix", suffixes.at(row % 5)}});
            return wanted;
        };
        QElapsedTimer clock;
        clock.start();
        (void)direct.request("syncAssist.mainwin.getProgramIcon", {{"icons", icons(5)}});
        const double first = clock.nsecsElapsed() / 1e6;
        clock.restart();
        // Building the 500 entries falls within the measured time, as it does for the first
        // request.
        const QJsonObject answer = direct.request("syncAssist.mainwin.getProgramIcon", {{"icons", icons(500)}});
        const double many = clock.nsecsElapsed() / 1e6;
        // The answer has one entry a row, not one a kind.
        QCOMPARE(answer["icons"].toArray().size(), 500);
        test::reportFigure("sync assistant: program icons of 5 kinds, first time", first, "ms");
        test::reportFigure("sync assistant: program icons of 500 rows of those kinds", many, "ms");
    }
};

NARVBOX_TEST(SyncAssistantBench)
#include "sync_assistant_bench.moc"
