#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/dialogs/common_dialog.h"

#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

/// An application window with a content of its own, as the features make them.
class SampleWindow : public NarvBoxCommonDialog
{
public:
    SampleWindow()
        : NarvBoxCommonDialog(nullptr, true, false)
    {
        setAppType(FileShare, {"Shared Files", "File Share", "share"});
    }

protected:
    void initContentWidget() override { setContentWidget(new QLabel("Content")); }
};

/// The window's size in pixels of the screen, as the X server has it.
QSize sizeOnTheServer(const QWidget* window)
{
    QSize size;
    for (const QString& line :
         test::xdotool({"getwindowgeometry", "--shell", QString::number(window->winId())}).split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

} // namespace

/// Each screen scales the windows on it by its own factor: a display of two screens, the second scaled by 2.
class TwoScreensTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;

private slots:
    void aWindowOnTheScreenOfScaleTwoIsTwiceTheSize()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens.at(0)->devicePixelRatio(), 1.0);
        QCOMPARE(screens.at(1)->devicePixelRatio(), 2.0);

        QList<QSize> sizes;
        for (QScreen* screen : screens) {
            SampleWindow window;
            window.createWinId();
            window.windowHandle()->setScreen(screen);
            window.showDialog(false, true);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.screen(), screen);
            sizes << sizeOnTheServer(&window);
            QCOMPARE(window.windowHandle()->devicePixelRatio(), screen->devicePixelRatio());
        }
        QVERIFY(!sizes.first().isEmpty());
        QCOMPARE(sizes.last(), sizes.first() * 2);
    }
};

NARVBOX_TWO_SCREENS_TEST(TwoScreensTest)
#include "two_screens_test.moc"
