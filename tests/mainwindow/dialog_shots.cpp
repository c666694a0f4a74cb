/*
 * Takes pictures of the exit dialog, the shortcut offer and the guides, each laid over a furnished
 * main window. The first two are shown without blocking and photographed directly, while the
 * guides are modal and go through runningGuide(), which takes the picture from inside their event
 * loop. The main window is filled and sized once for all of them.
 */
#include "header_fixture.h"
#include "header_pictures.h"
#include "mainwindow/dialogs/content_search_guide.h"
#include "mainwindow/dialogs/exit_dialog.h"
#include "mainwindow/dialogs/lnk_dialog.h"
#include "mainwindow/dialogs/roaming_guide.h"

#include <QTimer>

namespace {

/// A modal guide as it looks while it runs.
QPixmap runningGuide(QWidget* mainWindow, QDialog* guide)
{
    QPixmap picture;
    // Capturing by reference is enough here, because exec() does not return before this lambda has
    // run. The guide is rejected even when it was not exposed; the picture then stays null.
    QTimer::singleShot(0, guide, [&] {
        if (QTest::qWaitForWindowExposed(guide))
            picture = test::overWindow(mainWindow, guide);
        guide->reject();
    });
    guide->exec();
    return picture;
}

} // namespace

class DialogShots : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

private slots:
    void initTestCase()
    {
        test::furnish(m_cloud.mainWindow);
        m_cloud.mainWindow->resize(px(900, 640));
    }

    void exitDialog()
    {
        NarvBoxExitDialog* dialog = NarvBoxExitDialog::showFor(m_cloud.mainWindow);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // A picture taken before full opacity would let the main window show through the dialog.
        QVERIFY(test::waitFor([&] { return dialog->windowOpacity() == 1.0; }));
        test::scaledShot(test::overWindow(m_cloud.mainWindow, dialog), "dialog-exit");
        dialog->hide();
    }

    void shortcutOffer()
    {
        // Built and shown directly, not through offer(), so the picture does not depend on an
        // offer being due.
        NarvBoxLnkDialog dialog(m_cloud.mainWindow);
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::scaledShot(test::overWindow(m_cloud.mainWindow, &dialog), "dialog-desktop-shortcut");
        dialog.hide();
    }

    void guides()
    {
        // The text of the guide's button depends on the signed-in state, so each guide is built
        // after the state has been set.
        m_cloud.signOut();
        NarvBoxRecentFileGuideDialog signedOut(m_cloud.mainWindow);
        test::scaledShot(runningGuide(m_cloud.mainWindow, &signedOut), "dialog-roaming-guide-signed-out");

        m_cloud.signIn();
        NarvBoxRecentFileGuideDialog signedIn(m_cloud.mainWindow);
        test::scaledShot(runningGuide(m_cloud.mainWindow, &signedIn), "dialog-roaming-guide-signed-in");

        NarvBoxContentSearchGuideDialog search(m_cloud.mainWindow);
        test::scaledShot(runningGuide(m_cloud.mainWindow, &search), "dialog-full-text-search-guide");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("dialog_shots")); }
};

NARVBOX_TEST(DialogShots)
#include "dialog_shots.moc"
