/*
 * Shows the cloud manager's error box as a real window and checks its message label, its hotline
 * bubble, its scaling, its keyboard use and its closing. The hotline is a product setting shared
 * by the whole process, and the box has a bubble only if one is set. So the tests that need a
 * bubble override the setting before they make the box and empty it afterwards, and the last test
 * relies on finding it empty. Pointer moves are played by emitting the label's signal and sending
 * it a leave event.
 */
#include "features/settings/cloud_mgr_error_dlg.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/census/census.h"
#include "support/keyboard/keyboard.h"
#include "uikit/widgets/arrow_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

class ErrorHintTest : public QObject
{
    Q_OBJECT

private slots:
    void theServiceLinkShowsTheHotlineWhileThePointerIsOnIt()
    {
        qzr::configs::overrideValue("Product/AfterSalesHotline", "400-100-2000");
        KNarvBoxCloudMgrErrorDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel* message = dialog.messageLabel();
        KNarvBoxArrowWidget* bubble = dialog.afterSalesTips();
        // The bubble is made with the box but stays hidden until the link is hovered. The null
        // check comes first because a box without a hotline has none.
        QVERIFY(bubble && !bubble->isVisible());
        // Without a code to scan, the bubble asks for no scan.
        QStringList bubbleTexts;
        for (const QLabel* label : bubble->findChildren<QLabel*>())
            bubbleTexts << label->text();
        QVERIFY2(bubbleTexts.join(' ').contains("400-100-2000") && !bubbleTexts.join(' ').contains("Scan"),
                 qPrintable(bubbleTexts.join(' ')));
        QVERIFY(!message->text().contains("network disk"));

        // Qt tells of the link as the pointer comes, and again with no link as it moves on within the label.
        for (const QString& link : {QString("#"), QString()}) {
            // Emitting the signal runs the box's own handling without moving a real pointer. The
            // second round brings an empty link, which must not hide the bubble: only leaving the
            // label does.
            emit message->linkHovered(link);
            QVERIFY(bubble->isVisible());
            // The label's geometry is in the box's coordinates and the bubble's position in the
            // screen's, hence the mapping. QRect's bottom is top plus height less one, so a label
            // at y 20 and 30 high puts the bubble at 49 within the box, not 50.
            QCOMPARE(bubble->pos(), dialog.mapToGlobal(message->geometry().bottomLeft()));
            QVERIFY(message->text().contains("<a href>"));
        }
        QEvent leave(QEvent::Leave);
        // sendEvent delivers before it returns, so the next lines can check at once.
        QCoreApplication::sendEvent(message, &leave);
        QVERIFY(!bubble->isVisible());
        QVERIFY(message->text().contains("text-decoration:none"));

        dialog.findChild<QPushButton*>("confirmButton")->click();
        QTRY_VERIFY(!dialog.isVisible());
        qzr::configs::overrideValue("Product/AfterSalesHotline", {});
    }

    void itsTextsFollowTheScale()
    {
        QVERIFY(test::shootAtScaleTwo("error_hint_test", {"itsTextsFollowTheScale"}));
        qzr::configs::overrideValue("Product/AfterSalesHotline", "400-100-2000");
        KNarvBoxCloudMgrErrorDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The expected sizes go through px() too, so the check holds at whatever scale this run
        // has.
        QCOMPARE(dialog.messageLabel()->font().pixelSize(), px(14));
        for (const QLabel* label : dialog.afterSalesTips()->findChildren<QLabel*>())
            QCOMPARE(label->font().pixelSize(), px(12));
        qzr::configs::overrideValue("Product/AfterSalesHotline", {});
    }

    void theKeyboardReachesNamesAndPressesItsControls()
    {
        auto* dialog = new KNarvBoxCloudMgrErrorDlg;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Key presses go to the active window, so the box must be that before the keys are tried.
        QApplication::setActiveWindow(dialog);
        const QStringList faults = test::keyboardFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // What a person sees of the box, by the census's checks: one head of its own, its words whole, in sight, with an
    // edge over a white window, and Esc closes it.
    void aPersonSeesItWhole()
    {
        qzr::configs::overrideValue("Product/AfterSalesHotline", "400-100-2000");
        // Made once and shown again, as the settings make it.
        KNarvBoxCloudMgrErrorDlg box;
        QWidget* dialog = &box;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QApplication::setActiveWindow(dialog);
        const QString id = test::census::idOf(dialog);
        QStringList faults = test::census::headFaults(dialog, test::census::Head::Drawn);
        faults += test::census::nothingToSee(dialog, px(52));
        faults += test::census::cutTexts(dialog);
        faults += test::census::placementFaults(id);
        faults += test::census::edgeFaults(id);
        // The key check comes last because Esc closes the box, and the checks above need it in
        // sight.
        faults += test::census::keyFaults(id, true);
        // Emptied before the verdict, since QVERIFY2 returns from the test on a failure and would
        // skip anything after it. Gathering the faults first also lets one run report them all.
        qzr::configs::overrideValue("Product/AfterSalesHotline", {});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void withoutAHotlineThereIsNoBubble()
    {
        KNarvBoxCloudMgrErrorDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.afterSalesTips());
        // Hovering must do no harm when there is no bubble to show or place.
        emit dialog.messageLabel()->linkHovered("#");
        QVERIFY(!dialog.messageLabel()->text().contains("network disk"));
    }
};

NARVBOX_X11_TEST(ErrorHintTest)
#include "error_hint_test.moc"
