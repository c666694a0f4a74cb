/*
 * Starts the core at once or leaves that to the test, and notes requests for the sync folder's
 * details instead of opening a window.
 */
#include "support/core/test_core.h"

#include "support/base/runner.h"

namespace test {

TestCore::TestCore(Start start)
{
    if (start == Start::Now)
        setStarted();
    windows().add(CoreWindow::SyncFolderDetail, [this](const QVariant& params) { detailPages << params.toMap(); });
}

TestCore::~TestCore()
{
    // Runs while m_window and the lists still exist.
    retire();
}

bool TestCore::waitUntilConnected() const
{
    return waitFor([this] { return cloudSvr()->isConnected(); });
}

NarvBoxMainWindowBase* TestCore::makeMainWindow()
{
    m_window = std::make_unique<NarvBoxMainWindowBase>();
    setMainWindow(m_window.get());
    return m_window.get();
}

} // namespace test
