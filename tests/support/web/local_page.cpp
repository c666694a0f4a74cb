/*
 * Drives a web engine view that lives in this process. The view is looked up anew at each use, so
 * it may appear after the driver was made. run() turns the engine's asynchronous answer into the
 * Outcome that PageDriver builds on, and PageWindow supplies a window and container for pages
 * without a host.
 */
#include "support/web/local_page.h"

#include "platform/os/paths.h"
#include "platform/web/container.h"
#include "support/base/runner.h"

#include <QSignalSpy>
#include <QStackedLayout>
#include <QWebEngineView>

#include <csignal>

namespace test {

LocalPage::LocalPage(QWidget* widget)
    : m_widget(widget)
{
    // The spy in run() and crash() can only record an argument whose type is registered, under the
    // name that the signal declares.
    qRegisterMetaType<QWebEnginePage::RenderProcessTerminationStatus>("RenderProcessTerminationStatus");
}

void LocalPage::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* input = inputWidget();
    QVERIFY(input);
    input->setFocus();
    QTest::keyClick(input, key, modifiers);
}

bool LocalPage::crash()
{
    // The process id is 0 until the renderer runs, and kill() with 0 would signal the test's own
    // process group.
    if (!test::waitFor([this] { return view() && view()->page()->renderProcessPid() > 0; }))
        return false;
    // The spy must listen before the kill, or the signal could be missed.
    QSignalSpy ended(view()->page(), &QWebEnginePage::renderProcessTerminated);
    ::kill(view()->page()->renderProcessPid(), SIGKILL);
    return test::waitFor([&] { return !ended.isEmpty(); });
}

// Waits for the fonts and for the animations that end. Endless ones are left out, since their
// promise would never settle, and allSettled() also accepts an animation that is cancelled.
bool LocalPage::waitForPaint()
{
    // The compositor runs a few frames behind the page.
    return evaluate(
               "(async () => {"
               "  await document.fonts.ready;"
               "  const ending = document.getAnimations().filter((a) => a.effect.getTiming().iterations !== Infinity);"
               "  await Promise.allSettled(ending.map((animation) => animation.finished));"
               "  for (let frame = 0; frame < 10; ++frame) await new Promise(requestAnimationFrame);"
               "  return 'painted';"
               "})()")
           == "painted";
}

QWidget* LocalPage::inputWidget() const
{
    // The engine's view passes its focus to an inner widget, which is the one that handles input.
    return view() ? view()->focusProxy() : nullptr;
}

LocalPage::Outcome LocalPage::run(const QString& script)
{
    const QPointer<QWebEnginePage> page = view() ? view()->page() : nullptr;
    if (!page || page->renderProcessPid() <= 0)
        return {};

    // The engine never answers a script whose document goes away under it.
    const auto answer = std::make_shared<std::optional<QVariant>>();
    const QSignalSpy crashes(page, &QWebEnginePage::renderProcessTerminated);
    const QSignalSpy loads(page, &QWebEnginePage::loadFinished);
    // The callback shares ownership of the answer, because it may still run after this function
    // has given up and returned.
    page->runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
    const auto isOver = [&] { return *answer || !page || !crashes.isEmpty(); };
    // A finished load does not prove the answer lost, as it may still be under way. It therefore
    // only starts a second, shorter wait.
    if (test::waitFor([&] { return isOver() || !loads.isEmpty(); }))
        std::ignore = test::waitFor(isOver, 2000);
    // Without a valid answer there is no text. A crash leaves pageWentAway false, so that it is
    // not mistaken for a page that was closed.
    if (*answer && (*answer)->isValid())
        return {.text = (*answer)->toString()};
    // A page that its window deletes answers what it still owes with nothing.
    return {.pageWentAway = !page && crashes.isEmpty()};
}

QWebEngineView* LocalPage::view() const
{
    // Falls back to the first hidden view, and to null when there is none or the widget is gone.
    const auto views = m_widget ? m_widget->findChildren<QWebEngineView*>() : QList<QWebEngineView*>();
    const auto visible = std::ranges::find_if(views, &QWidget::isVisible);
    return visible != views.end() ? *visible : views.value(0);
}

// QWidget is the first base, so it is already built when LocalPage receives this.
PageWindow::PageWindow(const QSize& size)
    : LocalPage(this)
    , m_container(new KxWebViewContainer(this, 0, "test"))
{
    (new QStackedLayout(this))->addWidget(m_container->getWebView());
    resize(size);
}

bool PageWindow::open(const QString& address)
{
    // Listens before the browser is created, so that even a very quick load is seen.
    const QSignalSpy finished(m_container, &KxWebViewContainer::loadFinished);
    show();
    m_container->createBrowser(address);
    return test::waitFor([&] { return !finished.isEmpty(); }, 60000) && finished.first().first().toBool();
}

QString shippedPage(const QString& path)
{
    return os::paths::moduleDir() + "/mui/default/html/" + path;
}

} // namespace test
