/*
 * Tests both ends of the modal link between a host window and a dialog. Host and Dialog use
 * KWindowModal in this one process, while RawPeer and RawHost speak the text protocol by hand
 * where a test needs exact messages or a silent partner. A host is blocked by a mask until its
 * link ends, and then its receiver gets one result, empty when the dialog gave none. The tests go
 * through the ways a link can end: closing, giving up, timeout, silence, a lost connection and
 * replacement by a newer link.
 */
#include "platform/runtime/logger.h"
#include "sharedwindows/identification.h"
#include "sharedwindows/modal/mask.h"
#include "sharedwindows/modal/protocol.h"
#include "sharedwindows/modal/window_modal.h"
#include "support/base/files.h"
#include "tests/sharedwindows/support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLocalServer>
#include <QMouseEvent>
#include <QThread>

namespace {

// Thirty seconds is long enough that this limit does not decide a test; the one about nobody
// coming passes 50 instead.
constexpr int kPatient = 30000;

class Dialog : public QDialog
{
public:
    Dialog() { show(); }

    // The answer is fetched through a callback, so a change made after linking still counts. The
    // QPointer makes the callback give an empty text if the dialog has been deleted by then.
    bool link(const QString& name, bool raise = true)
    {
        return KWindowModal::instance()->startClient(
            this, name, [self = QPointer<Dialog>(this)] { return self ? self->answer : QString(); }, kPatient, raise);
    }

    QString answer = "a=b&c";
    bool refusesToClose = false;
    bool wasRaised = false;

private:
    bool event(QEvent* event) override
    {
        // The flag stays set once the dialog has been raised, so waitForLink() returns at once on
        // a later call for the same dialog.
        wasRaised = wasRaised || event->type() == QEvent::ZOrderChange;
        return QDialog::event(event);
    }

    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refusesToClose); }
};

class Host : public QWidget
{
public:
    Host() { show(); }

    QString link(int timeoutMs = kPatient)
    {
        QString name;
        KWindowModal::instance()->startServer(this, name, &receiver, "onResult", timeoutMs, false, true);
        return name;
    }

    // Comparing the parent tells this host's own mask from any other modal window of the process.
    bool isBlocked() const
    {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->parentWidget() == this;
    }

    /// The results, once the mask has gone and one has come.
    QStringList outcome()
    {
        // The results are read only after the mask has gone, so one delivered twice by then shows
        // up as a longer list. A timeout gives a text that matches no expected result and explains
        // the failure.
        return receiver.waitForResult() && test::waitFor([&] { return !findChild<KModWidget*>(); })
                   ? receiver.results
                   : QStringList("still blocked");
    }

    ResultReceiver receiver;
};

/// The host end of a modal link, as far as a test speaks for it. It answers heartbeats.
class RawHost : public QLocalServer
{
public:
    explicit RawHost(const QString& name) { listen(os::paths::runtimeFile(name)); }

    // The socket belongs to the server, which deletes it, so callers must not. The pointer is null
    // when no dialog connects in time.
    QLocalSocket* nextDialog()
    {
        return test::waitFor([&] { return hasPendingConnections(); }) ? nextPendingConnection() : nullptr;
    }

    /// The next text of \a dialog that is no heartbeat; empty when none comes.
    QString hear(QLocalSocket& dialog)
    {
        // This reference must stay valid while collect() runs. That holds because collect() adds
        // texts under this same key only, and so inserts no new entry.
        QStringList& heard = m_heard[&dialog];
        return collect(dialog, [&] { return !heard.isEmpty(); }) ? heard.takeFirst() : QString();
    }

    /// What else \a dialog says before it hangs up.
    QStringList hearUntilHangUp(QLocalSocket& dialog)
    {
        // The state is looked at after the pending texts have been read, so words sent just before
        // the hang-up are in the list.
        return collect(dialog, [&] { return dialog.state() == QLocalSocket::UnconnectedState; })
                   ? m_heard.take(&dialog)
                   : QStringList("still connected");
    }

private:
    bool collect(QLocalSocket& dialog, const std::function<bool()>& until)
    {
        return test::waitFor([&] {
            for (const QString& text : wire::receive(dialog, wire::Framing::Lines)) {
                // A heartbeat is answered with its counter plus one, so 5 gets 6, and is kept out
                // of the texts that tests compare.
                if (const auto counter = modal::heartBeatCounter(text))
                    wire::send(dialog, wire::Framing::Lines, modal::makeHeartBeatMsg(*counter + 1));
                else
                    m_heard[&dialog] << text;
            }
            return until();
        });
    }

    QHash<QLocalSocket*, QStringList> m_heard;
};

/// Keeps activating the mask until the dialog comes to the front, or closes.
bool waitForLink(Host& host, Dialog& dialog)
{
    // The mask may be deleted during the wait when the link ends, hence the guarded pointer.
    const QPointer<KModWidget> mask = host.findChild<KModWidget*>();
    return test::waitFor([&] {
        if (mask)
            emit mask->modWidgetActive();
        // Success does not say which of the two happened, so a caller that cares checks the
        // dialog's visibility afterwards.
        return dialog.wasRaised || !dialog.isVisible();
    });
}

} // namespace

class ModalTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversTheResultOnlyWhenTheDialogReallyCloses()
    {
        Host host;
        const QString name = host.link();
        QVERIFY(host.isBlocked());
        auto* dialog = new Dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(dialog->link(name));

        dialog->refusesToClose = true;
        dialog->close();
        // The raised dialog proves that the link is still working after the refused close, and the
        // host must still be blocked.
        QVERIFY(waitForLink(host, *dialog));
        QVERIFY(host.isBlocked());

        dialog->refusesToClose = false;
        // The answer is set after linking and contains "&wid=", which looks like a field of the
        // message. It must still arrive whole, with its non-ASCII character.
        dialog->answer = "名&wid=1.docx";
        dialog->close();
        QCOMPARE(host.outcome(), QStringList("名&wid=1.docx"));
    }

    void anAcceptedDialogCountsAsClosed()
    {
        Host host;
        Dialog dialog;
        QVERIFY(dialog.link(host.link()));
        dialog.accept();
        QCOMPARE(host.outcome(), QStringList(dialog.answer));
    }

    void aDialogThatClosesBeforeItsHostListensStillSendsItsResult()
    {
        const QString name = modal::makeSocketName(1);
        Dialog dialog;
        QVERIFY(dialog.link(name));
        dialog.close();
        // The log line proves that a first attempt to connect has failed. Without this wait the
        // server below could be listening already, and the case would not be tested.
        QVERIFY(
            test::waitFor([&] { return test::readFile(KxLoggerLite::flush()).contains(name.toUtf8() + " error"); }));

        QLocalServer server;
        QVERIFY(server.listen(os::paths::runtimeFile(name)));
        QVERIFY(test::waitFor([&] { return server.hasPendingConnections(); }));
        QLocalSocket* peer = server.nextPendingConnection();
        QString last;
        QVERIFY(test::waitFor([&] {
            for (const QString& text : wire::receive(*peer, wire::Framing::Lines))
                last = text;
            // Other texts come first, so only the latest is compared. The answer a=b&c stands in
            // the message as it is, without escaping, followed by the window's id.
            return last.startsWith("msgType=19&result=a=b&c&wid=");
        }));
    }

    void theDialogClosesWhenItsHostGivesUp_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"escape", "closed", "deleted"})
            QTest::newRow(how) << how;
    }

    void theDialogClosesWhenItsHostGivesUp()
    {
        QFETCH(QString, how);
        auto host = std::make_unique<Host>();
        ResultReceiver receiver;
        QString name;
        // Host::link() passes false as the sixth argument, so the link is made here with true. The
        // separate receiver outlives the host, which one of the cases deletes.
        QVERIFY(KWindowModal::instance()->startServer(host.get(), name, &receiver, "onResult", kPatient, true, true));
        Dialog dialog;
        QVERIFY(dialog.link(name));
        QVERIFY(waitForLink(*host, dialog));

        if (how == "escape")
            QTest::keyClick(host->findChild<KModWidget*>(), Qt::Key_Escape);
        else if (how == "closed")
            host->close();
        else
            host.reset();
        QVERIFY(test::waitFor([&] { return !dialog.isVisible(); }));
        QVERIFY(receiver.waitForResult());
        // There is exactly one result and it is empty: the dialog's own answer does not count when
        // the host gives up.
        QCOMPARE(receiver.results, QStringList(""));
    }

    void usingTheHostClosesADialogThatIsNotToBeRaised()
    {
        Host host;
        const QString name = host.link();
        Dialog dialog;
        // With raise set to false, activating the mask closes the dialog instead of bringing it
        // forward, and the host gets an empty result.
        QVERIFY(dialog.link(name, false));
        QVERIFY(waitForLink(host, dialog));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(host.outcome(), QStringList(""));
    }

    void aNewLinkCancelsTheOldAndEndsWhenNobodyComes()
    {
        Host host;
        const QString first = host.link();
        // The second link replaces the first and expires after 50 milliseconds. Each of them gives
        // one empty result, which makes two.
        QVERIFY(host.link(50) != first);
        QVERIFY(test::waitFor([&] { return host.receiver.results.size() == 2; }));
        QCOMPARE(host.outcome(), QStringList({"", ""}));
    }

    void aDeferredMaskWaitsForItsDialogWhichMustNotFallSilent()
    {
        Host host;
        // The property has to be set before the link is made. The mask then appears only once a
        // dialog has connected.
        host.setProperty("showModelAfterClientConnect", true);
        const QString name = host.link();
        QVERIFY(!host.isBlocked());
        RawPeer dialog(wire::Framing::Lines);
        QVERIFY(dialog.join(name));
        QVERIFY(test::waitFor([&] { return host.isBlocked(); }));

        // A counter of 5 is answered with 6, and a heartbeat without a number counts as 0 and is
        // answered with 1.
        dialog.say("heartBeatMsg=5\n");
        dialog.say("heartBeatMsg");
        for (const QString expected : {"heartBeatMsg=6\n", "heartBeatMsg=1\n"}) {
            QString heard = dialog.hear();
            while (heard.startsWith("msgType=24&result=&wid="))
                heard = dialog.hear();
            QCOMPARE(heard, expected);
        }
        // The raw dialog says nothing more from here on, so its silence has to end the link with
        // an empty result.
        QCOMPARE(host.outcome(), QStringList(""));
    }

    void waitsForEveryAnnouncedDialog_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("result");
        // Two windows are announced, so the end of window 1 is not enough and the link waits for
        // window 2. The text that is no message is passed over.
        QTest::newRow("two windows") << QStringList{"msgType=1000&wid=1", "msgType=1000&wid=2", "nonsense",
                                                    "msgType=16&wid=1", "msgType=19&result=last&wid=2"}
                                     << "last";
        // The same id announced twice has to end twice: "first" leaves one announcement open, and
        // "second" ends the link.
        QTest::newRow("one window twice")
            << QStringList{"msgType=1000&wid=1", "msgType=1000&wid=1", "msgType=19&result=first&wid=1",
                           "msgType=19&result=second&wid=1"}
            << "second";
        // With no announcement to wait for, the first result ends the link at once.
        QTest::newRow("never announced") << QStringList{"msgType=19&result=early&wid=9"} << "early";
    }

    void waitsForEveryAnnouncedDialog()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, result);
        Host host;
        RawPeer dialogs(wire::Framing::Lines);
        QVERIFY(dialogs.join(host.link()));
        // Once the link has ended, the rest goes unheard.
        for (const QString& text : texts + QStringList{"msgType=19&result=late&wid=1", "msgType=19&result=late"})
            dialogs.say(text);
        QCOMPARE(host.outcome(), QStringList(result));
    }

    void aDialogThatReplacesAnotherStillDelivers()
    {
        Host host;
        const QString name = host.link();
        RawPeer replaced(wire::Framing::Lines);
        QVERIFY(replaced.join(name));
        replaced.say("msgType=1000&wid=1");
        Dialog dialog;
        QVERIFY(dialog.link(name));
        QVERIFY(waitForLink(host, dialog));
        // The old connection breaks while its window 1 is still announced. The host must not take
        // this for the end of the link, as the new dialog has taken over.
        replaced.abort();
        dialog.close();
        QCOMPARE(host.outcome(), QStringList(dialog.answer));
    }

    void aWidgetReportsItsUseAndClosesWithItsHost()
    {
        const QString name = modal::makeSocketName(1);
        RawHost host(name);
        // Hidden, so that only the test's own events activate it.
        const QPointer<QWidget> widget = new QWidget;
        // Closing deletes the widget, so the QPointer becoming null shows that it was closed.
        widget->setAttribute(Qt::WA_DeleteOnClose);
        const QString announced = "wid=" + QString::number(nativeWindowId(*widget)) + "&msgId=";
        const auto link = [&] { return KWindowModal::instance()->startClient(widget, name, {}, kPatient, true); };

        QVERIFY(link());
        QLocalSocket* first = host.nextDialog();
        QVERIFY(first);
        QVERIFY(host.hear(*first).startsWith("msgType=1000&" + announced));
        QMouseEvent release(QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(widget, &release);
        QVERIFY(host.hear(*first).startsWith("msgType=24&result=&" + announced));

        // A new link for the same window ends the old one without a word.
        QVERIFY(link());
        QLocalSocket* second = host.nextDialog();
        QVERIFY(second);
        QVERIFY(host.hear(*second).startsWith("msgType=1000&" + announced));
        // The empty list means that the old connection hung up without sending a result, which the
        // host would have taken for the end of the dialog.
        QCOMPARE(host.hearUntilHangUp(*first), QStringList());

        // The id 5 is not compared with the widget's: the message from the host closes the widget
        // on this connection, and no result is sent back.
        wire::send(*second, wire::Framing::Lines, "msgType=19&wid=5");
        QVERIFY(test::waitFor([&] { return !widget; }));
        QCOMPARE(host.hearUntilHangUp(*second), QStringList());
    }

    void aDialogWhoseHostFallsSilentStaysOpen()
    {
        const QString name = modal::makeSocketName(1);
        QLocalServer server;
        QVERIFY(server.listen(os::paths::runtimeFile(name)));
        Dialog dialog;
        QVERIFY(dialog.link(name));
        QVERIFY(test::waitFor([&] { return server.hasPendingConnections(); }));
        QLocalSocket* peer = server.nextPendingConnection();
        // The server end never answers a heartbeat, so the dialog's end gives up and disconnects.
        // Losing the host in this way must not close the dialog, which may hold unsaved work.
        QVERIFY(test::waitFor([&] { return peer->state() == QLocalSocket::UnconnectedState; }));
        QVERIFY(dialog.isVisible());
    }

    void theLinkOutlastsABusyGuiThread()
    {
        Host host;
        Dialog dialog;
        QVERIFY(dialog.link(host.link()));
        // This thread handles no events for 6.5 seconds, and both ends live in its process.
        // Neither may take that for the silence of a lost partner.
        QThread::msleep(6500);
        dialog.close();
        QCOMPARE(host.outcome(), QStringList(dialog.answer));
    }

    void connectsOnlyToNamesOfTheHostsForm()
    {
        Dialog dialog;
        // The number is above 2147483647, the largest signed 32-bit value, but fits an unsigned
        // one. The name itself has the right form, and each wrong one differs from it in a single
        // way or is of another kind.
        const QString name = modal::makeSocketName(4000000000);
        for (const QString& wrong : {QString(), QString("/run/a.sock"), '/' + name, name + '\n', sharedServerName()})
            QVERIFY2(!dialog.link(wrong), qPrintable(wrong));
    }
};

NARVBOX_TEST(ModalTest)
#include "modal_test.moc"
