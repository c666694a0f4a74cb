/*
 * Opens real selector windows through their manager and checks what closes them, what they return
 * and how they are titled. Most tests go through Shown, which opens one window, records the text
 * it finishes with and deletes it at the end if it is still there. Unlike the selector's call
 * tests, one service and one core serve the whole class, so a test that changes the login has to
 * put it back. Activation and the window manager's keys go through xdotool, and so need a real X11
 * display.
 */
#include "cloudclient/drel_util.h"
#include "features/transfer/selector/dialog.h"
#include "features/transfer/selector/dialog_manager.h"
#include "features/transfer/selector/js_object.h"
#include "features/transfer/selector/web_view.h"
#include "platform/runtime/json_helper.h"
#include "sharedwindows/modal/protocol.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "tests/features/transfer/selector/support.h"

using test::xdotool;

namespace {

/// A shown selector, and what it said when it closed.
class Shown
{
public:
    // The lambda keeps a pointer to this object, so a Shown must stay where it was made. The
    // destructor deletes the dialog, and the connection with it, before the members go.
    explicit Shown(const QJsonObject& request)
    {
        NarvboxFolderSelectorDlgMgr::instance()->showDialog(requestText(request));
        dialog = NarvboxFolderSelectorDlgMgr::instance()->nonModalDialog();
        QObject::connect(dialog, &QDialog::finished, [this] { result = dialog->resultText(); });
    }
    ~Shown() { delete dialog.data(); }

    [[nodiscard]] bool isActive() const
    {
        // The request is repeated on every round, as a window manager may ignore one that comes
        // before the window is ready.
        return test::waitFor([&] {
            xdotool({"windowactivate", QString::number(dialog->winId())});
            return dialog->isActiveWindow();
        });
    }
    [[nodiscard]] bool closes() const
    {
        // Waits for the dialog to be destroyed, not just hidden, since only then does the guarded
        // pointer turn null.
        return test::waitFor([&] { return !dialog; });
    }
    /// Still open after the event loop has had its chance.
    [[nodiscard]] bool staysOpen() const
    {
        QTest::qWait(200);
        return dialog && dialog->isVisible();
    }

    QPointer<NarvboxFolderSelectorDialog> dialog;
    // Empty until the dialog finishes, which tells a window that has not closed from one that
    // closed with an empty text.
    std::optional<QString> result;
};

const QJsonObject kSync{{"operation", 8}};

} // namespace

class DialogTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Declared after the service, so it is built once the service exists and destroyed before it.
    test::TestCore m_core;

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
    }

    void closesOnlyByItsRules()
    {
        Shown shown(kSync);
        // The key press below goes to the active window, so the selector has to be that window
        // first.
        QVERIFY(shown.isActive());
        // Closing from code is turned down; the window stays until something that counts as a
        // reason closes it.
        shown.dialog->close();
        QVERIFY(shown.staysOpen());

        // The window manager's close button counts.
        xdotool({"key", "alt+F4"});
        QVERIFY(shown.closes());
        QCOMPARE(shown.result, "");
    }

    void escapeInThePageCloses()
    {
        Shown shown(kSync);
        test::LocalPage page(shown.dialog);
        // Keys pressed before the page has loaded would reach no handler.
        QVERIFY(page.waitFor(".title-bar text=Sync to"));
        QVERIFY(shown.isActive());
        // An ordinary key shows that it is Escape that closes the window, not just any key press.
        page.press(Qt::Key_A);
        QVERIFY(shown.staysOpen());
        page.press(Qt::Key_Escape);
        QVERIFY(shown.closes());
    }

    void signingOutCloses()
    {
        Shown shown(kSync);
        // Signing in, or setting the same login again, must leave the selector open; only the
        // empty login closes it.
        m_service.setLogin(test::ScriptedService::signedInUser());
        QVERIFY(shown.staysOpen());
        m_service.setLogin({});
        QVERIFY(shown.closes());
        // The service is shared, so the login is restored and awaited here for the tests that
        // follow.
        m_service.setLogin(test::ScriptedService::signedInUser());
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    void aDropTargetClosesWhenAnotherWindowIsUsed()
    {
        Shown shown({{"operation", 8}, {"callFrom", "drag2im"}});
        QVERIFY(shown.isActive());
        QWidget other;
        other.show();
        QVERIFY(test::waitFor([&] {
            xdotool({"windowactivate", QString::number(other.winId())});
            return other.isActiveWindow();
        }));
        QVERIFY(shown.closes());
        QCOMPARE(JsonHelper::convertStringToQJson(shown.result.value_or("")),
                 QJsonObject({{"result", 0}, {"closeType", "mouseClickClose"}}));

        // The same steps without callFrom: losing the focus closes only the selector opened as a
        // drop target.
        Shown plain(kSync);
        QVERIFY(plain.isActive());
        QVERIFY(test::waitFor([&] {
            xdotool({"windowactivate", QString::number(other.winId())});
            return other.isActiveWindow();
        }));
        QVERIFY(plain.staysOpen());
    }

    void givesThePagesResultAsAskedFor()
    {
        for (const bool base64 : {false, true}) {
            Shown shown({{"operation", 8}, {"base64Result", base64}});
            // The accented letter shows that the text is encoded as UTF-8 before Base64, and that
            // the plain form passes through unchanged.
            emit shown.dialog->webView()->jsObject()->sigCloseDlgWithResult("{\"a\":\"é\"}");
            QVERIFY(shown.closes());
            QCOMPARE(shown.result, base64 ? QString("eyJhIjoiw6kifQ==") : QString("{\"a\":\"é\"}"));
        }
    }

    void aSecondRequestForTheSameWindowReplacesTheFirst()
    {
        auto& selectors = *NarvboxFolderSelectorDlgMgr::instance();
        // The link name is the key under which the manager finds a modal selector again.
        const QString link = modal::makeSocketName(7);
        const QJsonObject request{{"operation", 8}, {"modalConnectName", link}, {"close", true}};
        QVERIFY(selectors.showDialog(requestText(request)));
        const QPointer<NarvboxFolderSelectorDialog> first = selectors.modalDialog(link);
        QVERIFY(first && first->isVisible());
        QVERIFY(selectors.showDialog(requestText(request)));
        // Checked without waiting: the first window has to be gone by the time the second request
        // returns.
        QVERIFY(!first);
        const QPointer<NarvboxFolderSelectorDialog> second = selectors.modalDialog(link);
        QVERIFY(second && second->isVisible());
        // A selector with a link is kept apart from the single one without, so the two do not
        // replace each other.
        QVERIFY(!selectors.nonModalDialog());
        second->closeGranted();
        QVERIFY(test::waitFor([&] { return !second && !selectors.modalDialog(link); }));
    }

    void aMoveFromACollectionIsCounted()
    {
        const auto moveFrom = [](const QJsonObject& collectInfo) {
            // handleSource is JSON kept as text inside the request, so the inner object is written
            // out before it is put in.
            const QString source = QJsonDocument(QJsonObject{{"collectInfo", collectInfo}}).toJson();
            return QJsonObject{{"operation", 6}, {"fileId", "5"}, {"groupId", "1"}, {"handleSource", source}};
        };
        const QString event = "clientfunctions_folder_show";
        // Made before the selectors are shown, so that their events are recorded.
        const test::UsageEvents usage;
        {
            Shown shown(moveFrom({{"source", "im"}}));
        }
        QCOMPARE(usage.events(event).size(), 0);
        {
            // Only a source given under folderSelectorWnd is counted, and its position goes along;
            // the bare source of the first selector left the count at 0.
            Shown shown(moveFrom({{"folderSelectorWnd", QJsonObject{{"source", "star"}, {"position", "menu"}}}}));
        }
        QCOMPARE(usage.events(event).size(), 1);
        QCOMPARE(usage.events(event).first().value("source"), "star");
        QCOMPARE(usage.events(event).first().value("position"), "menu");
    }

    void isTitledByItsOperation()
    {
        Shown shown({{"operation", 0}, {"fileId", "5"}, {"groupId", "1"}});
        QCOMPARE(shown.dialog->windowTitle(), NarvboxFolderSelectorDialog::tr("SaveAs"));
        // A refused request must leave the earlier title in place, while an accepted one may set
        // it to nothing, as operation 9 does next.
        QVERIFY(!shown.dialog->applyOperationData(requestText({{"operation", 2}})));
        QCOMPARE(shown.dialog->windowTitle(), NarvboxFolderSelectorDialog::tr("SaveAs"));
        QVERIFY(shown.dialog->applyOperationData(requestText({{"operation", 9}})));
        QCOMPARE(shown.dialog->windowTitle(), "");
        // Without a link the manager reuses the open window: the title changes on the dialog that
        // is already held here.
        QVERIFY(NarvboxFolderSelectorDlgMgr::instance()->showDialog(requestText({{"operation", 7}})));
        QCOMPARE(shown.dialog->windowTitle(), "Send To");

        // For the selector without a link, close ends the open window instead of showing another,
        // and the request still counts as handled.
        QVERIFY(NarvboxFolderSelectorDlgMgr::instance()->showDialog(requestText({{"operation", 8}, {"close", true}})));
        QVERIFY(shown.closes());
    }
};

NARVBOX_X11_TEST(DialogTest)
#include "dialog_test.moc"
