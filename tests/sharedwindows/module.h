/*
 * Plays an application module for the tests: it answers the callbacks of the export object from
 * public fields and appends a line to events for much of what it is told. A test creates it, calls
 * init() and then show(), and waits with waitFor() or dialog() before it looks at the outcome.
 * Changing consents, hostSkin or dialogParent affects the callbacks that come afterwards.
 */
#pragma once

#include "sharedwindows/api/export_object.h"
#include "support/base/runner.h"
#include "tests/sharedwindows/sample_dialog.h"

#include <QApplication>

constexpr auto kHistoryDlg = KSharedWindowType::KSharedWindowType_HistoryDlg;

/// A module in the test's own process, with a caller id of its own. It notes what it is told, as "shown <file>".
class Module : public IKNarvBoxExportObjectBase
{
public:
    using Arguments = QMap<QString, QString>;
    using WindowType = KSharedWindowType::WindowType;
    using IKNarvBoxExportObjectBase::notifySkinChanged;

    // The counter is raised before use, so the first module gets caller id 1 and the next one 2.
    // Copying a module does not pass through here and draws no new number.
    Module()
        : IKNarvBoxExportObjectBase(++s_lastCaller)
    {
        SampleDialog::provide();
    }
    // Members are destroyed after this body, so a callback made while the windows close still
    // finds events and the overrides below.
    ~Module() override { closeAllSelfWindows(); }

    void show(const QString& file, QWidget* parent = nullptr)
    {
        showSharedWindow(kHistoryDlg, parent, {{"file", file}});
    }

    [[nodiscard]] bool waitFor(const QString& event)
    {
        return test::waitFor([&] { return events.contains(event); });
    }

    /// Waits for the dialog that shows \a file.
    static SampleDialog* dialog(const QString& file)
    {
        // The title is compared before the cast, because static_cast checks nothing itself. A
        // hidden window is passed over even if its title fits.
        const auto find = [&]() -> SampleDialog* {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowTitle() == "sample " + file)
                    return static_cast<SampleDialog*>(window);
            }
            return nullptr;
        };
        return test::waitFor(find) ? find() : nullptr;
    }

    QStringList events;
    bool consents = true;
    bool hostSkin = false;
    QWidget* dialogParent = nullptr;

private:
    int getUserLevel() override { return 5; }
    bool getAllowOpenOuterWindow() override { return false; }
    bool getAllowOpenWindowByOuter() override { return false; }

    bool prepareShowWindow(bool isSelfRequest, WindowType, const Arguments&, QWidget*& parent,
                           QVariantMap& creationArguments) override
    {
        parent = dialogParent;
        creationArguments.insert("own", isSelfRequest);
        return consents;
    }

    void notifyWindowMessage(WindowType, const Arguments& arguments,
                             KSharedWindowsDef::KSharedWindowNotifyMsgType message, const Arguments& result) override
    {
        const bool shown = message == KSharedWindowsDef::NotifyMsg_WindowShown;
        // A reused dialog can close with another file than it was opened for, so the closing line
        // reads result: shown for a and then for b, it logs "closed b".
        events << (shown ? "shown " + arguments["file"] : "closed " + result["file"]);
    }

    void handleWindowShowFailed(QWidget*, WindowType, const Arguments& arguments) override
    {
        events << "failed " + arguments["file"];
    }

    bool usesHostSkin() override { return hostSkin; }
    void applyHostSkin(const QString& name, const QString&) override { events << "apply " + name; }
    void releaseHostSkin(const QString& name) override { events << "release " + name; }
    void reservedForModule() override { }

    static inline int s_lastCaller = 0;
};
