#include "core/helpers/mouse_hook.h"
#include "core/helpers/windows.h"
#include "support/base/display.h"
#include "support/base/runner.h"

#include <QDialog>
#include <QProcess>

using namespace narvbox::NarvBoxHelper;

namespace {

struct Popup : QObject
{
    void onHookeMouseMsg(const os::MouseMessage& message)
    {
        if (message.pressed)
            presses << message.button;
        if (leaveAtFirstMessage)
            removeMouseHook(this);
    }

    QList<Qt::MouseButton> presses;
    bool leaveAtFirstMessage = false;
};

bool isActive(const QWidget& window)
{
    return test::xdotool({"getactivewindow"}) == QString::number(window.winId());
}

} // namespace

class DesktopWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void takesTheForegroundFromAnotherProgram()
    {
        QWidget window;
        window.show();
        QVERIFY(test::waitFor([&] { return isActive(window); }));
        QVERIFY(QProcess::startDetached("xev", {"-event", "colormap"}));
        QVERIFY(test::waitFor([] { return test::xdotool({"getactivewindow", "getwindowname"}) == "Event Tester"; }));

        forceForegroundWindow(new QWidget(&window));
        QVERIFY(test::waitFor([&] { return isActive(window); }));
    }

    void theOutermostParentLiesBeyondADialog()
    {
        QWidget window;
        QCOMPARE(topLevelParentWidget(new QWidget(new QDialog(&window))), &window);
        QCOMPARE(topLevelParentWidget(nullptr), nullptr);
    }

    void theHookSeesClicksOutsideOurWindows()
    {
        Popup popup;
        QVERIFY(installMouseHook(&popup));
        test::xdotool({"mousemove", "5", "5", "click", "1", "click", "4", "click", "8"});
        QVERIFY(test::waitFor([&] { return popup.presses.size() >= 2; }));
        QCOMPARE(popup.presses, (QList{Qt::LeftButton, Qt::BackButton}));

        popup.leaveAtFirstMessage = true;
        test::xdotool({"click", "--repeat", "2", "--delay", "0", "1"});
        QVERIFY(test::waitFor([&] { return popup.presses.size() == 3; }));
        QVERIFY(!removeMouseHook(&popup));
    }

    void theHookHasOneOwnerAtATime()
    {
        auto first = std::make_unique<Popup>();
        Popup second;
        QVERIFY(installMouseHook(first.get()));
        QVERIFY(!installMouseHook(&second));
        QVERIFY(!removeMouseHook(&second));

        first.reset();
        test::xdotool({"click", "1"});
        QVERIFY(installMouseHook(&second));
        QVERIFY(removeMouseHook(&second));
        QVERIFY(removeMouseHook(nullptr));
        QVERIFY(!removeMouseHook(nullptr));
    }
};

NARVBOX_X11_TEST(DesktopWindowsTest)
#include "desktop_windows_test.moc"
