#pragma once

#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "core/settings/search_settings.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_list_view.h"
#include "features/search/search_state.h"
#include "platform/ui/lite_style.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

#include <QDir>

/// A started core before a scripted service, with the cloud utility listening, and a local engine over a small folder
/// of the test's home. The controller of the process is made by the first fixture.
struct SearchFixture
{
    SearchFixture()
    {
        // A search left active by an earlier test would start again when this service signs the person in.
        KSearchStateManager::instance()->setState(0);
        QDir().mkpath(test::homePath("Indexed"));
        narvbox::localSearchRoots.set({test::homePath("Indexed")});
        service.replyTo("settle");
        service.on("getContentSearchStatus", [](const cloud::Call& call) {
            GetContentSearchStatusResult result;
            result.status = 0;
            call.reply(result);
        });
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(core.waitUntilConnected());
        settle();
        controller = NarvBoxMiniSearchCtrl::instance();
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

    /// Answers each cloud document search with the next of \a pages of that many items.
    void answerNames(QList<int> pages)
    {
        // The service keeps a copy of the handler for each call.
        auto left = std::make_shared<QList<int>>(std::move(pages));
        service.on("cloudDocSearch", [left](const cloud::Call& call) {
            const auto arg = call.argument<narv::drel::CloudDocSearchArg>();
            CloudDocSearchResult result;
            const int count = left->isEmpty() ? 0 : left->takeFirst();
            for (int i = 0; i < count; ++i) {
                CloudDocSearchItem item;
                item.fileId = std::to_string(arg->offset + i + 1);
                item.fileName = "doc " + std::to_string(arg->offset + i + 1) + ".txt";
                item.groupId = "9";
                item.type = "txt";
                result.items.push_back(item);
            }
            call.reply(result);
        });
    }

    static int state() { return KSearchStateManager::instance()->state(); }

    test::ScriptedService service;
    test::TestCore core;
    NarvBoxMiniSearchCtrl* controller = nullptr;
};

/// Paints result rows and counts the snippet lines that it lays out and the rows that the list sizes.
class SnippetCountingDelegate : public NarvBoxMiniSearchListDelegate
{
public:
    using NarvBoxMiniSearchListDelegate::NarvBoxMiniSearchListDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++sizedRows;
        return NarvBoxMiniSearchListDelegate::sizeHint(option, index);
    }

    mutable int layouts = 0;
    mutable int sizedRows = 0;

protected:
    QStaticText layOutSnippet(const QString& text, int width, const QFont& font) const override
    {
        ++layouts;
        return NarvBoxMiniSearchListDelegate::layOutSnippet(text, width, font);
    }
};

/// A result list over a model, of the size of a result tab's, shown, with a delegate that counts.
struct CountedResultList
{
    explicit CountedResultList(NarvBoxMiniSearchListModel* model)
    {
        view.setSearchModel(model);
        view.setSearchDelegate(delegate);
        view.resize(px(640), px(353));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    NarvboxMiniSearchListView view;
    SnippetCountingDelegate* delegate = new SnippetCountingDelegate(&view, &view);
    QWidget* viewport = view.viewport();
};
