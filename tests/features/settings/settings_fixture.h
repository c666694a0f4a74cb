#pragma once

#include "features/settings/cloud_settings_js_api.h"
#include "platform/web/container.h"
#include "support/client/client.h"
#include "support/web/direct_page.h"

#include <QJsonDocument>

/// The settings pages' object on a bare container before a scripted service, with somebody signed in; the test
/// plays the page.
struct SettingsFixture : test::Client
{
    SettingsFixture()
    {
        signIn();
        container.setJavaScriptObject("clientAPI", api);
    }

    /// Answers a generic method with these entries, or fails it with them.
    void answer(const QString& method, const cloud::TextMap& entries, bool ok = true)
    {
        service.on(method, [entries, ok](const cloud::Call& call) {
            if (ok) {
                call.reply(entries);
                return;
            }
            DrelIpcResult failed;
            failed.state = 1;
            for (auto it = entries.begin(); it != entries.end(); ++it)
                failed.resultMap[it.key().toStdString()] = it->toStdString();
            call.fail(failed);
        });
    }

    /// The entries that the last call of that name brought.
    cloud::TextMap sentEntries(const QString& method) { return service.calls(method).last().entries(); }

    QWidget window;
    KxWebViewContainer container{&window, 0, "settings"};
    KNarvBoxCloudSettingsDlgJsApi* api = new KNarvBoxCloudSettingsDlgJsApi(&container, &container);
    test::DirectPage page{&container};
};
