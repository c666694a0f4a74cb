#include "platform/web/browser.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"

#include <QEvent>

namespace {

/// Counts the pictures that a window has drawn of itself.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* window) { window->installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

/// The engine starts once in a process, so this program starts it once and alone.
class EngineStartTest : public QObject
{
    Q_OBJECT

private slots:
    void aWindowThatShowsIsDrawnBeforeTheEngineHoldsItUp()
    {
        QVERIFY(!zoreroz::isBrowserStarted());
        test::PageWindow window;
        const PaintCount paints(&window);
        int paintsAtStart = -1;
        connect(window.container(), &KxWebViewContainer::browserCreated, [&] {
            QVERIFY(zoreroz::isBrowserStarted());
            paintsAtStart = paints.count;
        });
        QVERIFY(window.open(test::copyProbePage(QDir(test::homePath("probe")))));
        QVERIFY2(paintsAtStart > 0, "the engine started before the window was drawn");
    }
};

NARVBOX_X11_TEST(EngineStartTest)
#include "engine_start_test.moc"
