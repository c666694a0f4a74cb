/*
 * Covers the offer to make a desktop shortcut, which comes up when the main window is being
 * closed. offered() shows it through NarvBoxLnkDialog::offer(), the tests answer or dismiss it,
 * and m_window counts how often the closing would go on. Whether an offer comes depends on two
 * things that outlast a test, the stored record and the shortcut file, so offered() removes the
 * first and init() the second.
 */
#include "core/helpers/shortcuts.h"
#include "core/settings/setting.h"
#include "header_fixture.h"
#include "mainwindow/dialogs/lnk_dialog.h"
#include "support/keyboard/keyboard.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>

namespace {

// Becomes "1" as soon as the offer is shown, before it is answered.
const narvbox::Setting<QString> offerRecord(narvbox::Store::Cloud, "usercenter/%1/narvbox/exitLnkRecmDlg", "0");

/// Stands for the main window, which goes on closing when the offer has been answered.
class Window : public QObject
{
public:
    // Handed to offer() as a pointer to a member function, so this class needs neither Q_OBJECT
    // nor a slots section.
    void onLnkDialogDisappear() { ++disappeared; }
    int disappeared = 0;
};

} // namespace

class DialogLnkTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;
    Window m_window;

    // Searches by type among the direct children of the main window and gives null when there is
    // none.
    NarvBoxLnkDialog* dialog() const
    {
        return m_cloud.mainWindow->findChild<NarvBoxLnkDialog*>({}, Qt::FindDirectChildrenOnly);
    }

    /// Shows the offer, as a close of the main window does.
    NarvBoxLnkDialog* offered()
    {
        // A record left by an earlier showing would make offer() return false.
        offerRecord.remove();
        if (!NarvBoxLnkDialog::offer(m_cloud.mainWindow, &m_window, &Window::onLnkDialogDisappear))
            return nullptr;
        return QTest::qWaitForWindowExposed(dialog()) ? dialog() : nullptr;
    }

private slots:
    // A shortcut file left by the test before would suppress the offer, and m_window lives as long
    // as the test object, so its count has to start again from 0.
    void init()
    {
        m_cloud.usage.clear();
        QFile::remove(narvbox::NarvBoxHelper::desktopShortcutPath());
        m_window.disappeared = 0;
        m_cloud.signIn();
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        // The keyboard check presses the buttons and so answers the offer. A guarded pointer turns
        // null if the dialog is deleted by that, which the last line accepts as well as a hidden
        // one.
        const QPointer<NarvBoxLnkDialog> shown = offered();
        QVERIFY(shown);
        QApplication::setActiveWindow(shown);
        const QStringList faults = test::keyboardFaults(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Each of its buttons answers the offer.
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    // Follows one offer through: shown and recorded, accepted, and then not due again until both
    // the record and the file are gone.
    void okMakesTheShortcutOnceForEachPerson()
    {
        NarvBoxLnkDialog* shown = offered();
        QVERIFY(shown);
        QCOMPARE(offerRecord.value(), "1");
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_shortcutwindow_show").value("source"), "mainbox_close");

        // Taken after the show event, so the names from here on are those caused by the click.
        const int names = m_cloud.usage.names().size();
        QTest::mouseClick(shown->findChild<NarvBoxFlatButton*>("ok"), Qt::LeftButton);
        QVERIFY(!shown->isVisible());
        QCOMPARE(m_window.disappeared, 1);
        QVERIFY(narvbox::NarvBoxHelper::desktopShortcutExists());
        QCOMPARE(m_cloud.usage.names().mid(names), QStringList("narvbox_mainbox_shortcutwindow_click"));
        QVERIFY(!m_cloud.usage.last("narvbox_mainbox_shortcutwindow_click").contains("target"));

        // Neither the recorded offer nor the shortcut lets it come again.
        QVERIFY(!NarvBoxLnkDialog::offer(m_cloud.mainWindow, &m_window, &Window::onLnkDialogDisappear));
        // With the record removed the shortcut file alone still holds the offer back; once the
        // file is removed too, it is due again.
        offerRecord.remove();
        QVERIFY(!NarvBoxLnkDialog::isOfferDue());
        QFile::remove(narvbox::NarvBoxHelper::desktopShortcutPath());
        QVERIFY(NarvBoxLnkDialog::isOfferDue());
    }

    // The last column tells answers from mere closings: cancel, Escape and the mask let the main
    // window go on closing and count 1, the other three count 0.
    void answersEndTheOfferAndOtherClosingsOnlyHideIt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("disappeared");
        QTest::newRow("cancel") << "cancel"
                                << "cancel" << 1;
        QTest::newRow("escape") << "escape"
                                << "close" << 1;
        QTest::newRow("mask") << "mask"
                              << "mask" << 1;
        // The one row with an event but no answer: the closing is reported, yet the callback must
        // not run.
        QTest::newRow("window closes") << "window closes"
                                       << "windowclose" << 0;
        QTest::newRow("another pop-up closing") << "pop-ups close"
                                                << "" << 0;
        QTest::newRow("signing out") << "sign out"
                                     << "" << 0;
    }

    void answersEndTheOfferAndOtherClosingsOnlyHideIt()
    {
        QFETCH(QString, way);
        QFETCH(QString, target);
        QFETCH(int, disappeared);
        NarvBoxLnkDialog* shown = offered();
        QVERIFY(shown);
        const int names = m_cloud.usage.names().size();
        if (way == "cancel")
            QTest::mouseClick(shown->findChild<NarvBoxFlatButton*>("cancel"), Qt::LeftButton);
        else if (way == "escape")
            QTest::keyClick(shown, Qt::Key_Escape);
        else if (way == "mask")
            QTest::mouseClick(shown, Qt::LeftButton, {}, {4, 4});
        else if (way == "window closes")
            emit m_cloud.mainWindow->windowClose();
        else if (way == "pop-ups close")
            emit m_cloud.mainWindow->closePopupWindow();
        else
            m_cloud.signOut();

        // Polled, since signing out need not hide the dialog before the call returns.
        QVERIFY(test::waitFor([&] { return !shown->isVisible(); }));
        QCOMPARE(m_window.disappeared, disappeared);
        const QStringList events = m_cloud.usage.names().mid(names);
        // An empty target means that nothing at all was logged. For the other rows exactly one
        // event is allowed, and its target is compared next.
        QCOMPARE(events.size(), target.isEmpty() ? 0 : 1);
        if (!target.isEmpty())
            QCOMPARE(m_cloud.usage.last("narvbox_mainbox_shortcutwindow_close").value("target"), target);
        // None of these ways is a consent, so no file may appear on the desktop.
        QVERIFY(!narvbox::NarvBoxHelper::desktopShortcutExists());
    }

    // The mask takes the left button only, and a click on the panel beside the buttons is no
    // answer.
    void clicksOffTheButtonsLeaveItOpen()
    {
        NarvBoxLnkDialog* shown = offered();
        QVERIFY(shown);
        QTest::mouseClick(shown, Qt::RightButton, {}, {4, 4});
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
        QVERIFY(shown->isVisible());
        QCOMPARE(m_window.disappeared, 0);
        // The dialog is still open at this point and the main window is shared, so it is put away
        // for the next test.
        shown->hide();
    }
};

NARVBOX_TEST(DialogLnkTest)
#include "dialog_lnk_test.moc"
