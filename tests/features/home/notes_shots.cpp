/*
 * Takes three pictures of the notes window: with a page, after a load that failed, and signed out.
 * A scripted service answers the redirect request with a page on the local web server, so the
 * pictures need no real site. One dialog goes through the three states in turn, each reached by
 * changing what the service says and waiting for the page host to follow.
 */
#include "cloudclient/drel_util.h"
#include "features/home/notes/note_file_dlg.h"
#include "features/home/notes/note_file_pages.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "platform/runtime/product.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/page_host.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"
#include "uikit/draw/draw_helper.h"

using State = PageHost::State;

namespace {

// The notes site stands for a page of the suite, which is written in the program's font and colours.
const QByteArray kNotesPage = R"(<!doctype html><meta charset="utf-8"><title>Notes</title>
<body style="font: 13px/1.5 Inter, sans-serif; margin: 0; display: flex; height: 100vh; color: #1c2330">
<nav style="width: 220px; background: #f6f7f9; padding: 16px 24px; box-sizing: border-box; border-right: 1px solid #e3e6eb">
<h3 style="margin: 0 0 8px; font-size: 14px; font-weight: 600">All notes</h3><p style="margin: 8px 0">Shopping list</p>
<p style="margin: 8px 0; color: #5b6474">Meeting, 12 May</p><p style="margin: 8px 0; color: #5b6474">Ideas</p></nav>
<main style="padding: 16px 24px"><h2 style="margin: 0 0 8px; font-size: 18px; font-weight: 600">Shopping list</h2>
<p style="margin: 0">Bread, apples, coffee.</p></main></body>)";

} // namespace

class NotesShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        qzr::configs::overrideValue("Domains/note", m_server.url("/notes"));
        m_server.serve("/notes.html", kNotesPage);
        // The page that loads is the one this reply names, not the configured address above.
        m_service.replyTo("redirect", {{"url", m_server.url("/notes.html")}});
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(m_core.waitUntilConnected());
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    void notesWindow()
    {
        KNoteFileDlg dialog;
        dialog.resize(px(900, 600));
        dialog.showDlg();
        KNarvBoxNoteFileWebViewWidget* notes = dialog.content();
        QVERIFY(test::waitFor([&] { return notes->pageHost()->state() == State::Shown; }));
        test::LocalPage page(notes);
        QVERIFY(page.waitFor("text=Shopping list"));
        // Text in the document need not be drawn yet, so the paint is waited for as well.
        QVERIFY(page.waitForPaint());
        test::scaledShot(dialog.grab(), "narvbox-notes");

        // The redirect itself still succeeds here; it is the load that fails, as nothing is
        // expected to listen on port 1.
        m_service.replyTo("redirect", {{"url", "http://127.0.0.1:1/notes"}});
        notes->pageHost()->reload();
        QVERIFY(test::waitFor([&] { return notes->pageHost()->state() == State::Failed; }));
        test::scaledShot(dialog.grab(), "narvbox-notes-network-error");

        // An empty login signs the person out. The wait is for the type of the view, which tells
        // the invitation apart from the error page that was there before.
        m_service.setLogin({});
        QVERIFY(test::waitFor(
            [&] { return qobject_cast<NarvBoxNoteFileGuideLoginWidget*>(notes->pageHost()->currentView()); }));
        test::scaledShot(dialog.grab(), "narvbox-notes-signed-out");
        QVERIFY(test::shootAtScaleTwo("notes_shots"));
    }

private:
    // Declared before the core, so that the scripted service is in place when the core looks for
    // one, and is destroyed after it.
    test::ScriptedService m_service;
    test::TestCore m_core;
    test::WebServer m_server;
};

NARVBOX_TEST(NotesShots)
#include "notes_shots.moc"
