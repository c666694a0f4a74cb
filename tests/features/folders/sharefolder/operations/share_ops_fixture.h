#pragma once

#include "cloudclient/cloud_file_proxy.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/runtime/settings.h"
#include "platform/web/container.h"
#include "support/client/client.h"
#include "support/desktop/modal_windows.h"
#include "support/web/direct_page.h"

/// The shared-folder page's object on a bridge of its own, before a scripted service that a started core listens to.
/// The person is signed in, without membership.
struct SharePage : test::Client
{
    SharePage()
    {
        qzr::KVIREDerizSettings().remove("usertype");
        KCloudFileProxy::instance()->init();
        settle();
        container.setJavaScriptObject("clientAPI", api);
        // The proxy itself answers for the windows of an online account.
        core.cloudSvr()->serveLocally("showPayGuideWindow", [this](const cloud::Call& call) {
            guides << call.entries().value("payGuideType");
            call.reply();
        });
    }

    /// Signs in again as an account of that user type; an empty one stays signed out.
    void signInAs(const QString& userType)
    {
        qzr::KVIREDerizSettings().setValue("usertype", userType);
        signOut();
        QVERIFY(test::waitFor([&] { return core.cloudSvr()->vipFlags() == NarvBoxCloudSvr::VipUnset; }));
        if (userType.isEmpty())
            return;
        signIn();
        QVERIFY(test::waitFor([&] { return core.cloudSvr()->vipFlags() != NarvBoxCloudSvr::VipUnset; }));
    }

    /// The entries of each generic call of that name so far.
    QList<cloud::TextMap> sentEntries(const QString& name)
    {
        settle();
        QList<cloud::TextMap> entries;
        for (const cloud::Call& call : service.calls(name))
            entries << call.entries();
        return entries;
    }

    /// The typed argument of the one call of that name so far; none unless there was exactly one.
    template <typename Arg>
    std::optional<Arg> sent(const QString& name)
    {
        settle();
        const QList<cloud::Call> calls = service.calls(name);
        return calls.size() == 1 ? calls.first().template argument<Arg>() : std::nullopt;
    }

    /// The membership guides that were asked for.
    QStringList guides;
    QWidget window;
    KxWebViewContainer container{&window, 0, "drelsharefolder"};
    ShareFolderJsApi* api = new ShareFolderJsApi(&container, nullptr);
    test::DirectPage page{&container};
};

/// Answers the next folder dialog with \a path, and notes that it opened.
inline void chooseFolder(const QString& path, int* opened = nullptr)
{
    test::whenOpen<QFileDialog>([path, opened](QFileDialog& dialog) {
        if (opened)
            ++*opened;
        if (path.isEmpty())
            dialog.reject();
        else
            test::choose(dialog, path);
    });
}
