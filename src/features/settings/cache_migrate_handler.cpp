/*
 * Carries the person's decisions from the migration page to the service. Start, later, skip, close
 * and finish all run through decide(), which sends the event, answers the page and counts the
 * click; it then shows the move as under way or asks the dialog to close. The state itself lives
 * in the page's script object, which this handler reads for reports and changes when a move starts
 * or is refused. The remaining calls open the cache's folder or an explanation and leave the
 * dialog open, except cancelUpdate, which just closes it.
 */
#include "features/settings/cache_migrate_handler.h"

#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/open_local.h"
#include "core/helpers/shell_pages.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/settings/cache_migrate_page.h"
#include "web/calls/answers.h"
#include "web/calls/page_call.h"

namespace {

const QString kDetailsPath = QStringLiteral("/l/ckMtQFyPWog0");
const QString kSolutionPath = QStringLiteral("/l/calqYfr2udz2");

} // namespace

void postCacheMigrateClick(const QString& position, const QString& source)
{
    // Skip and close pass no position through decide(), so they reach the service but are not
    // counted as clicks.
    if (position.isEmpty())
        return;
    narvbox::UsageFields fields{{"position", position}};
    if (!source.isEmpty())
        fields.insert("source", source);
    narvbox::postUsageEvent("cloud_drive_migration_click", fields);
}

NarvboxCacheMigrateHandler::NarvboxCacheMigrateHandler(QObject* parent, NarvboxCacheMigrateJsObj* object)
    : NarvBoxWebViewJsHandler(parent, object)
    , m_object(object)
{
}

QString NarvboxCacheMigrateHandler::explanationUrl(const QString& path)
{
    const QString domain = narvbox::NarvBoxHelper::domainUrl("sarnex_api_spec");
    // The path brings its own leading slash, so the two are simply joined. The empty result
    // matters to getMigrateState, which turns it into "hasExplanation" false.
    return domain.isEmpty() ? QString() : domain + path;
}

void NarvboxCacheMigrateHandler::pageReady(KxWebViewJSContext&)
{
    // The signal goes first, so the dialog can show itself before the showing is counted. Source
    // and reason are those that the dialog's first command stored in the script object.
    emit sigPageReady();
    narvbox::postUsageEvent("cloud_drive_migration_show",
                            {{"source", m_object->source()},
                             {"content", m_object->migrateFinished() ? "completion" : "homepage"},
                             {"hit", m_object->reason()}});
}

void NarvboxCacheMigrateHandler::getMigrateState(KxWebViewJSContext& context)
{
    QJsonObject state = m_object->stateObject();
    // This field is added to the answer alone; the state events that the script object raises do
    // not carry it, so the page has to keep it from here.
    state.insert("hasExplanation", !explanationUrl(kDetailsPath).isEmpty());
    PageCall(this, context).answer(answers::okResult(state));
}

void NarvboxCacheMigrateHandler::startUpdate(KxWebViewJSContext& context)
{
    decide(context, DlgEvent::Start, "start");
}

void NarvboxCacheMigrateHandler::processLater(KxWebViewJSContext& context)
{
    decide(context, DlgEvent::Later, "leave");
}

void NarvboxCacheMigrateHandler::skip(KxWebViewJSContext& context)
{
    decide(context, DlgEvent::Skip, {});
}

void NarvboxCacheMigrateHandler::close(KxWebViewJSContext& context)
{
    // Unlike the script object's own close(), which only closes the window, this one also tells
    // the service.
    decide(context, DlgEvent::Closed, {});
}

void NarvboxCacheMigrateHandler::finish(KxWebViewJSContext& context)
{
    // The service sees the same event as for close(). The click shares its position "start" with
    // startUpdate, and the source "completion" tells the two apart.
    decide(context, DlgEvent::Closed, "start", "completion");
}

void NarvboxCacheMigrateHandler::cancelUpdate(KxWebViewJSContext&)
{
    emit sigCancel();
}

void NarvboxCacheMigrateHandler::checkDetails(KxWebViewJSContext&)
{
    openExplanation(kDetailsPath, "homepage");
}

void NarvboxCacheMigrateHandler::checkSolution(KxWebViewJSContext&)
{
    openExplanation(kSolutionPath, "completion");
}

void NarvboxCacheMigrateHandler::navigateToDownloadedPath(KxWebViewJSContext& context)
{
    // The ok means that someone is signed in: with an empty cloudFileRoot no folder is opened and
    // the answer is the same. The click is counted in every case.
    const PageCall call(this, context);
    if (narvbox::isSignedIn() && !narvbox::signedInUserId().isEmpty()) {
        // The cache's folder, wherever the move has put it.
        if (const QString folder = narvbox::loginInfo().cloudFileRoot; !folder.isEmpty())
            narvbox::NarvBoxHelper::openFile(folder);
        call.answer(answers::okResult());
    } else {
        call.answer(answers::errorResult("user not login"));
    }
    postCacheMigrateClick("cache", {});
}

void NarvboxCacheMigrateHandler::decide(KxWebViewJSContext& context, DlgEvent event, const QString& position,
                                        const QString& source)
{
    const PageCall call(this, context);
    narv::drel::SubmitCloudCacheMigrateDlgEventArg argument;
    argument.dlgEvent = static_cast<int>(event);
    if (narvbox::cloudSvr()) {
        const Request<StatusResult> request = typedRequest("submitCloudCacheMigrateDlgEvent", argument);
        // Only a start needs the reply, because the dialog stays open to show what became of it.
        // The other events close the dialog, so their result has nowhere to go.
        if (event != DlgEvent::Start) {
            request.send();
        } else {
            // A start that the service refuses is said on the page, not taken for a move under way.
            request.send(m_object, [object = m_object](bool ok, const QString&, const StatusResult& result) {
                // An accepted start changes nothing here; the course of the move comes from the
                // service's notifications to the dialog.
                if (succeeded(ok, result))
                    return;
                CacheMoveProgress failed{.state = CacheMoveProgress::State::Failed,
                                         .failure = QString::fromStdString(result.message)};
                // A refusal may come without a message, and the page would then have a failure
                // with no words for it.
                if (failed.failure.isEmpty())
                    failed.failure = NarvboxCacheMigrateHandler::tr("The cloud service could not be reached.");
                object->setProgress(failed);
            });
        }
    }
    // The answer does not wait for the service, so ok does not mean that the event was accepted. A
    // refused start reaches the page later, as a Failed state in place of Moving.
    call.answer(answers::okResult());
    postCacheMigrateClick(position, source);
    if (event == DlgEvent::Start) {
        m_object->setProgress({.state = CacheMoveProgress::State::Moving});
        return;
    }
    // The script object turns this into sigCloseDlg, on which the dialog closes. A start has
    // returned above, so its window stays.
    emit sigCancel();
}

void NarvboxCacheMigrateHandler::openExplanation(const QString& path, const QString& source)
{
    if (const QString url = explanationUrl(path); !url.isEmpty())
        narvbox::NarvBoxHelper::openUrlInHostBrowser(url);
    // The press is counted even when no site is configured and nothing opens.
    postCacheMigrateClick("details", source);
}
