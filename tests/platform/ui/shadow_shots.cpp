/*
 * Stacks a plain backdrop, a dialog with a shadow border and a popup menu, and saves a picture of
 * them. They open from the bottom up and each is awaited, so the stacking is the same every time.
 */
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "support/base/runner.h"
#include "support/base/shots.h"

#include <QMenu>

/// The frame of a window and of a popup as the screen shows them. NARVBOX_TEST_COMPOSITOR=1 brings out the shadows.
class ShadowShots : public QObject
{
    Q_OBJECT

private slots:
    void framedWindows()
    {
        QWidget desktop(nullptr, Qt::FramelessWindowHint);
        // Before scaling, the backdrop spans 100 to 580 by 100 to 360 and the dialog 130 to 390 by
        // 130 to 330, which leaves at least 30 around the dialog for its shadow.
        desktop.setGeometry(KLiteStyle::dpiScaledRect(100, 100, 480, 260));
        desktop.show();
        QVERIFY(QTest::qWaitForWindowActive(&desktop, 30000));

        QDialog dialog(&desktop);
        new KLiteShadowBorderToFramelessWindow(&dialog, false, px(12), px(12));
        dialog.setGeometry(KLiteStyle::dpiScaledRect(130, 130, 260, 200));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, 30000));

        QMenu menu(&dialog);
        menu.setAttribute(Qt::WA_TranslucentBackground);
        (new KLiteShadowBorder(&menu))->setRadius(px(4));
        menu.addAction("Open");
        menu.addAction("Show in folder");
        // The menu starts inside the dialog and reaches past its right side at 390, so its frame
        // is seen against both windows.
        menu.popup(KLiteStyle::dpiScaledPoint(360, 180));
        // Exposure is enough here, as a popup need not become the active window.
        QVERIFY(QTest::qWaitForWindowExposed(&menu, 30000));

        test::shot(test::screenPicture(&desktop, 0), "style-window-frames");
    }
};

NARVBOX_X11_TEST(ShadowShots)
#include "shadow_shots.moc"
