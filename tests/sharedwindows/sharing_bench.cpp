/*
 * Measures two paths between modules and reports the median time of each in milliseconds. The
 * first repeatedly raises one module's dialog for another module; the second links a dialog to a
 * host window, closes it and waits for its result. Setup that should not count is done before the
 * clock starts.
 */
#include "sharedwindows/modal/window_modal.h"
#include "tests/sharedwindows/module.h"
#include "tests/sharedwindows/support.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// Takes the values by copy because it sorts them. The list must not be empty; of 200 values it
// returns the one at index 100, the upper of the two in the middle.
double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

class SharingBench : public QObject
{
    Q_OBJECT

private slots:
    /// From one module's request to the other module's dialog showing it: client, server, owner and back.
    void raisingAnotherModulesDialog()
    {
        Module owner, asking;
        owner.init();
        asking.init();
        // The owner's dialog exists before the first measurement. The loop then watches this same
        // object, so a new title means that the request went through to the owner.
        owner.show("0");
        SampleDialog* dialog = Module::dialog("0");
        QVERIFY(dialog);

        QVector<double> milliseconds;
        for (int request = 1; request <= 200; ++request) {
            const QString file = QString::number(request);
            QElapsedTimer clock;
            clock.start();
            asking.show(file);
            QVERIFY(test::waitFor([&] { return dialog->windowTitle() == "sample " + file; }));
            milliseconds << clock.nsecsElapsed() / 1e6;
        }
        test::reportFigure("shared dialog raised for another module", median(milliseconds), "ms");
    }

    /// From starting both ends of a link, whose dialog closes at once, to its result arriving.
    void aModalLinkThatDeliversAtOnce()
    {
        QWidget host;
        host.show();
        QVector<double> milliseconds;
        for (int link = 0; link < 50; ++link) {
            // A fresh receiver and dialog for each round keep an earlier result from ending the
            // wait too soon.
            ResultReceiver receiver;
            QDialog dialog;
            dialog.show();
            QElapsedTimer clock;
            clock.start();
            QString name;
            // This call fills in the name that the client needs, so it has to come first.
            QVERIFY(KWindowModal::instance()->startServer(&host, name, &receiver, "onResult", 3000, false, true));
            QVERIFY(KWindowModal::instance()->startClient(
                &dialog, name, [] { return QString("done"); }, 3000, true));
            // The dialog closes without waiting for the link to be established. The result must be
            // delivered nevertheless, and exactly once.
            dialog.accept();
            QVERIFY(receiver.waitForResult());
            milliseconds << clock.nsecsElapsed() / 1e6;
            QCOMPARE(receiver.results, QStringList("done"));
        }
        test::reportFigure("modal link: linked, closed and result delivered", median(milliseconds), "ms");
    }
};

NARVBOX_TEST(SharingBench)
#include "sharing_bench.moc"
