#pragma once

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/main_window_base.h"

#include <memory>

namespace test {

/// A started core that opens no window, and notes what it is asked for. It connects to whatever service there is: a
/// ScriptedService made before it, or else the real one.
class TestCore : public NarvBoxCoreBase
{
public:
    enum class Start { Now, Later };

    explicit TestCore(Start start = Start::Now);
    ~TestCore() override;

    using NarvBoxCoreBase::setMainWindow;
    using NarvBoxCoreBase::setStarted;

    [[nodiscard]] bool waitUntilConnected() const;
    /// Gives the core a bare, hidden main window. This needs a QApplication.
    NarvBoxMainWindowBase* makeMainWindow();

    void handleCommandLine(const QString& commandLine, bool) override { commandLines << commandLine; }
    void showMessage(const QString&, const QString& plainText, QWidget*) override { messages << plainText; }

    QStringList commandLines;
    QStringList messages;
    QList<QVariantMap> detailPages;

private:
    std::unique_ptr<NarvBoxMainWindowBase> m_window;
};

} // namespace test
