/*
 * Runs modules and their dialogs inside one process and checks who owns a dialog, when it is
 * reused, replaced or closed, and which events its module hears. Most cases follow one path:
 * init(), show(), wait for the dialog, then compare the whole events list, so that a surplus or
 * missing notification fails too. The last two cases leave the modules' requests aside and check
 * dragging, first with mouse events and then with plain rectangles.
 */
#include "sharedwindows/windows/screen_bounds.h"
#include "tests/sharedwindows/module.h"

#include <QMouseEvent>
#include <QRegularExpression>

class ModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void aDialogIsReusedAndReportsItsResult()
    {
        Module module;
        module.init();
        module.show("a");
        // The dialog deletes itself when closed, and the guarded pointer turning null is how the
        // end of this test notices it.
        const QPointer<SampleDialog> dialog = Module::dialog("a");
        QVERIFY(dialog);
        QCOMPARE(dialog->getArgument("own"), QVariant(true));
        // Other processes hand the name back, and no other handler anywhere has it.
        const QRegularExpression handlerName("^KSharedWindowsHandler-[0-9a-f]{32}$");
        QVERIFY(handlerName.match(dialog->getIdentification().handlerName).hasMatch());
        QVERIFY(module.getIsExistWindowByType(kHistoryDlg));
        QVERIFY(module.notifyExistWindow(kHistoryDlg, {}));

        // The dialog is already hidden when closeSelfWindow() comes. The object has to survive
        // that: the request for b gets the same pointer, initUi() has run once, and no "closed a"
        // is logged.
        dialog->hide();
        module.closeSelfWindow(kHistoryDlg);
        module.show("b");
        QCOMPARE(Module::dialog("b"), dialog);
        QCOMPARE(dialog->timesBuilt, 1);

        dialog->escapeCloses = false;
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Gives a close that was merely queued the chance to happen before visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(dialog->isVisible());
        dialog->escapeCloses = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(test::waitFor([&] { return !dialog; }));
        QCOMPARE(module.events, QStringList({"shown a", "shown b", "closed b"}));
        QVERIFY(!module.getIsExistWindowByType(kHistoryDlg));
        QVERIFY(!module.notifyExistWindow(kHistoryDlg, {}));
    }

    void aDialogReplacedUnderAnotherParentIsStillTheOnlyOne()
    {
        QWidget window;
        QWidget child(&window);
        Module owner, other;
        owner.init();
        other.init();
        owner.show("a", &child);
        QVERIFY(owner.waitFor("shown a"));
        // The module's dialogParent is still null here, so the parent passed to show() is the one
        // that counts.
        QCOMPARE(Module::dialog("a")->parentWidget(), &child);
        // Asking a child widget for its winId() would make it a native window and set this
        // attribute. Showing a dialog must not change its parent in that way.
        QVERIFY(!child.testAttribute(Qt::WA_NativeWindow));

        // The new parent forces a new dialog, and the old one has to report its closing before the
        // new one reports that it is shown. The request of the other module must then reach the
        // replacement.
        owner.dialogParent = &window;
        owner.show("b");
        SampleDialog* replacement = Module::dialog("b");
        QCOMPARE(owner.events, QStringList({"shown a", "closed a", "shown b"}));
        other.show("c");
        QCOMPARE(Module::dialog("c"), replacement);
    }

    void aModuleThatRefusesLosesItsDialog()
    {
        Module owner, other;
        owner.init();
        other.init();
        owner.show("a");
        QVERIFY(owner.waitFor("shown a"));
        // The owner now declines when it is asked on behalf of the other module. It loses its own
        // dialog, and the other module shows one itself.
        owner.consents = false;
        other.show("b");
        QVERIFY(other.waitFor("shown b"));
        QCOMPARE(owner.events, QStringList({"shown a", "closed a"}));
    }

    void aDialogOutlivesItsUserObject()
    {
        Module module;
        // The copy is made before init(), and its destruction below hides the dialog that the
        // first object showed. The dialog is not deleted by this, since the raw pointer is used
        // again afterwards.
        auto successor = std::make_unique<Module>(module);
        module.init();
        module.show("a");
        SampleDialog* dialog = Module::dialog("a");
        successor->init();
        successor.reset();
        QVERIFY(!dialog->isVisible());

        // Showing and closing the leftover dialog must work without its user object and must not
        // add a "closed a" to the first module.
        dialog->show();
        dialog->close();
        QCOMPARE(module.events, QStringList({"shown a"}));
    }

    void userPointersFollowTheirOwnObjectOnly()
    {
        auto first = std::make_unique<Module>();
        auto second = std::make_unique<Module>();
        const KSharedWindowUserPointer staying = first.get();
        const KSharedWindowUserPointer copy = staying;
        KSharedWindowUserPointer moving = first.get();
        moving = second.get();
        // The temporary copy dies at once. Its end must not clear the pointers that refer to the
        // object it was copied from.
        std::make_unique<Module>(*first).reset();
        QCOMPARE(staying.data(), first.get());

        first.reset();
        QVERIFY(staying.isNull() && copy.isNull());
        QCOMPARE(moving.data(), second.get());
    }

    void aDialogFollowsTheMouseWhilePressed()
    {
        Module module;
        SampleDialog dialog(module.getCallFrom(), nullptr, {});
        dialog.show();
        dialog.move(100, 100);
        // Each event carries the left button, even the one sent after the release. The release
        // itself therefore has to end the drag.
        const auto mouse = [&](QEvent::Type type, const QPoint& global) {
            QMouseEvent event(type, dialog.mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&dialog, &event);
            return dialog.pos();
        };
        mouse(QEvent::MouseButtonPress, {150, 150});
        // The press at 150 took hold 50 pixels inside the dialog at 100. Moving to (20, 170) asks
        // for (-30, 120), and the left edge stops it at x = 0.
        QCOMPARE(mouse(QEvent::MouseMove, {20, 170}), QPoint(0, 120));
        // The pointer is above the screen here, at y = -5, and the dialog stays where it was
        // instead of following it sideways.
        QCOMPARE(mouse(QEvent::MouseMove, {200, -5}), QPoint(0, 120));
        mouse(QEvent::MouseButtonRelease, {200, 200});
        QCOMPARE(mouse(QEvent::MouseMove, {200, 200}), QPoint(0, 120));
    }

    void aDraggedDialogStaysOnTheScreens()
    {
        const QVector<QRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 700}};
        // The window measures 400 by 300. On the first screen its corner can reach 1920 - 400 =
        // 1520 and 1040 - 300 = 740; on the second, 3200 - 400 = 2800 and 700 - 300 = 400.
        const struct
        {
            QPoint from, wished, expected;
        } cases[] = {
            {{100, 100}, {-50, 900}, {0, 740}}, // stops at both edges
            {{1500, 100}, {1800, 120}, {1800, 120}}, // crosses the joint
            {{1800, 100}, {1800, 600}, {1800, 400}}, // on the joint, the shorter screen is the limit
            {{1400, 700}, {1800, 700}, {1520, 700}}, // below the shorter screen, there is no way across
            {{2700, 10}, {3000, -10}, {2800, 0}},    {{-80, 100}, {-70, 100}, {0, 100}}, // is fetched from outside
        };
        for (const auto& [from, wished, expected] : cases)
            QCOMPARE(sharedwindows::adjustMovePos(screens, QRect(from, QSize(400, 300)), wished), expected);
    }
};

NARVBOX_TEST(ModuleTest)
#include "module_test.moc"
