#include "program_figures.h"
#include "support/base/display.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QElapsedTimer>

#include <functional>

namespace {

constexpr int kWarmUpRounds = 10;
constexpr int kRounds = 200;
constexpr int kSettleMs = 3000;

const QStringList kOurs = {"bin/narvbox", "QtWebEngineProcess"};

/// A dialog of Narvbox and the way a person opens it: a command line, or a click on the home page.
struct Dialog
{
    const char* name;
    QStringList command;
    const char* homePageButton;
};

const Dialog kDialogs[] = {
    {"exit dialog", {"/action=exitdlg"}, nullptr},
    // The request {"operation": 7}, in base64: choosing a folder to upload to.
    {"folder selector", {"/options=folderselector", "/param=eyJvcGVyYXRpb24iOjd9"}, nullptr},
    {"shared folders", {}, "button text=Folders"},
    {"share dialog", {}, "button text=My shares"},
};

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Gives the renderers of the closed windows time to end, down to \a renderers, and returns how many run then.
qsizetype settle(qsizetype renderers)
{
    std::ignore = test::waitFor([&] { return test::processes("--type=renderer").size() <= renderers; }, 15000);
    wait(kSettleMs);
    return test::processes("--type=renderer").size();
}

/// The windows of the program in sight, its main window among them.
QStringList shownWindows(test::NarvboxWindow& narvbox)
{
    return test::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
        .split('\n', Qt::SkipEmptyParts);
}

} // namespace

/// Opening and closing every dialog, round after round, must not leave memory behind.
class DialogsBench : public QObject
{
    Q_OBJECT

private slots:
    void openingAndClosingTheDialogsKeepsTheMemory()
    {
        test::Cloud cloud;
        cloud.signIn();
        // On its home tab, which it does not open on unless told.
        test::NarvboxWindow narvbox({"/tab=RecentFile"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));
        // The share dialog only hides between its openings, and its page stays: one renderer more than the home page's.
        const qsizetype renderers = test::processes("--type=renderer").size() + 1;
        // The pages that stay open through the rounds. Their script engine collects its garbage when it sees fit, and
        // a reading taken just before that would count garbage as kept: each reading follows a full collection.
        test::RemotePage shares("share-manager.html");
        const auto collectGarbage = [&] {
            QVERIFY(home.collectGarbage());
            QVERIFY(shares.collectGarbage());
        };

        const auto round = [&] {
            for (const Dialog& dialog : kDialogs) {
                if (dialog.homePageButton)
                    QVERIFY2(home.click(dialog.homePageButton), dialog.name);
                else
                    QVERIFY2(narvbox.command(dialog.command), dialog.name);
                const QString shown = narvbox.waitForOverlay();
                QVERIFY2(!shown.isEmpty(), dialog.name);
                // The window manager's close, as the title button or Alt+F4 give it.
                test::xdotool({"windowactivate", "--sync", shown, "key", "--clearmodifiers", "alt+F4"});
                QVERIFY2(test::waitFor([&] { return !shownWindows(narvbox).contains(shown); }), dialog.name);
            }
        };

        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kWarmUpRounds; ++i) {
            round();
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("A round takes %.0f ms", double(clock.elapsed()) / kWarmUpRounds);
        test::reportFigure("renderers after the warm-up rounds, against the home page's and the share dialog's",
                           double(settle(renderers)) / double(renderers), "x");
        collectGarbage();
        const QList<qint64> warmProcesses = bench::processesOf(kOurs);
        const double warm = bench::pssMiB(warmProcesses);
        const double warmOwn = bench::privateMiB(warmProcesses);
        bench::reportMemoryByProcess(kOurs);

        for (int i = 0; i < kRounds; ++i) {
            round();
            if (QTest::currentTestFailed())
                return;
        }
        test::reportFigure("renderers after 200 more rounds, against the home page's and the share dialog's",
                           double(settle(renderers)) / double(renderers), "x");
        collectGarbage();
        const QList<qint64> afterProcesses = bench::processesOf(kOurs);
        const double after = bench::pssMiB(afterProcesses);
        const double afterOwn = bench::privateMiB(afterProcesses);
        bench::reportMemoryByProcess(kOurs);
        test::reportFigure("memory after the warm-up rounds of the dialogs", warm, "MiB");
        test::reportFigure("memory after 200 more rounds", after, "MiB");
        // The pages of the libraries that other programs of the machine map too are split among all of them, so the
        // proportional set size rises and falls as those start and end. What the processes hold alone does not.
        test::reportFigure("proportional set size's growth over 200 rounds of the dialogs", 100 * (after - warm) / warm,
                           "%");
        test::reportFigure("own memory after the warm-up rounds", warmOwn, "MiB");
        test::reportFigure("own memory after 200 more rounds", afterOwn, "MiB");
        test::reportFigure("memory growth over 200 rounds of the dialogs", 100 * (afterOwn - warmOwn) / warmOwn, "%",
                           5);
    }
};

NARVBOX_X11_TEST(DialogsBench)
#include "dialogs_bench.moc"
