#include "features/settings/cloud_mgr_error_dlg.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"
#include "uikit/widgets/arrow_widget.h"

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
        QVERIFY(bubble && !bubble->isVisible());
        QVERIFY(bubble->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively));
        QVERIFY(!message->text().contains("network disk"));

        // Qt tells of the link as the pointer comes, and again with no link as it moves on within the label.
        for (const QString& link : {QString("#"), QString()}) {
            emit message->linkHovered(link);
            QVERIFY(bubble->isVisible());
            QCOMPARE(bubble->pos(), dialog.mapToGlobal(message->geometry().bottomLeft()));
            QVERIFY(message->text().contains("<a href>"));
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(message, &leave);
        QVERIFY(!bubble->isVisible());
        QVERIFY(message->text().contains("text-decoration:none"));

        dialog.findChild<QPushButton*>("confirmButton")->click();
        QTRY_VERIFY(!dialog.isVisible());
        qzr::configs::overrideValue("Product/AfterSalesHotline", {});
    }

    void withoutAHotlineThereIsNoBubble()
    {
        KNarvBoxCloudMgrErrorDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.afterSalesTips());
        emit dialog.messageLabel()->linkHovered("#");
        QVERIFY(!dialog.messageLabel()->text().contains("network disk"));
    }
};

NARVBOX_TEST(ErrorHintTest)
#include "error_hint_test.moc"
