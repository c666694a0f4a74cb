#pragma once

#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "core/settings/narvbox_settings.h"
#include "mainwindow/main_window.h"
#include "platform/runtime/usage_reporter.h"
#include "platform/ui/skin/skin.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/draw/draw_helper.h"

#include <memory>

/// A started core on a scripted service, and the main window as the core makes it. The service answers the sign-in
/// prompt and the storage figures.
struct WindowFixture
{
    WindowFixture()
    {
        service.replyTo("login");
        service.replyTo("getStorageInfo");
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        PyraLiteUi::KDrelUtil::instance()->init();
    }

    /// A new main window in place of the last one, as a new start would make it.
    NarvBoxMainWindow* open()
    {
        window.reset();
        window = std::make_unique<NarvBoxMainWindow>();
        core.setMainWindow(window.get());
        window->setupWindow();
        return window.get();
    }

    /// Returns when the service has seen everything sent so far, and the client everything answered or pushed.
    void settle()
    {
        bool answered = false;
        listRequest("settle").send(&core, [&](bool, const QString&, const KRpcResponse&) { answered = true; });
        QVERIFY(test::waitFor([&] { return answered; }));
    }

    void setLogin(const KDrelIpcLoginCache& login)
    {
        service.setLogin(login);
        settle();
        QVERIFY(test::waitFor([&] { return PyraLiteUi::KDrelUtil::instance()->isLogined() == login.loggedIn; }));
    }

    static void forgetGeometry()
    {
        NarvBoxSettings settings;
        settings.remove("Application Settings");
    }

    test::ScriptedService service;
    test::TestCore core;
    std::unique_ptr<NarvBoxMainWindow> window;
};

/// The fields of each usage event of that name recorded so far, oldest first.
inline QList<QVariantMap> usageEvents(const QString& name)
{
    QList<QVariantMap> found;
    QFile file(KDcInfoC::flush());
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("event").toString() == name)
            found.append(event.value("fields").toObject().toVariantMap());
    }
    return found;
}
