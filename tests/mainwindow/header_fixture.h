#pragma once

#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "platform/runtime/usage_reporter.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// A started core with a scripted service and a hidden main window, for one test file.
struct HeaderFixture
{
    HeaderFixture()
    {
        // Narvbox's own skin, through which its widgets draw.
        NarvBoxSkin::instance()->initSkin();
        mainWindow->resize(900, 600);
        util->init();
    }

    /// Returns when the service has seen everything sent so far, and the client everything answered or pushed.
    void settle()
    {
        bool answered = false;
        listRequest("settle").send(&core, [&](bool, const QString&, const KRpcResponse&) { answered = true; });
        QVERIFY(waitFor([&] { return answered; }));
    }

    /// The cloud utility reports the change once the client has heard of it.
    void setLogin(const KDrelIpcLoginCache& login)
    {
        service.setLogin(login);
        settle();
    }
    void signIn(const KDrelIpcLoginCache& login = ScriptedService::signedInUser()) { setLogin(login); }
    void signOut() { setLogin({}); }

    /// How many calls of that name have reached the service in all.
    int sent(const QString& name)
    {
        settle();
        return service.calls(name).size();
    }

    ScriptedService service;
    TestCore core;
    NarvBoxMainWindowBase* const mainWindow = core.makeMainWindow();
    PyraLiteUi::KDrelUtil* const util = PyraLiteUi::KDrelUtil::instance();
};

/// The fields of each usage event of that name recorded so far, oldest first.
inline QList<QVariantMap> usageEvents(const QString& name)
{
    QList<QVariantMap> found;
    for (const QByteArray& line : readFile(KDcInfoC::flush()).split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("event").toString() == name)
            found.append(event.value("fields").toObject().toVariantMap());
    }
    return found;
}

/// The names of the usage events recorded since the \a from-th, oldest first.
inline QStringList usageEventNames(int from = 0)
{
    QStringList names;
    for (const QByteArray& line : readFile(KDcInfoC::flush()).split('\n')) {
        if (!line.isEmpty())
            names << QJsonDocument::fromJson(line).object().value("event").toString();
    }
    return names.mid(from);
}

} // namespace test
