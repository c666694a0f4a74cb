#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QFileInfo>
#include <QProcess>

namespace {

/// What another program of the desktop reads from the clipboard.
QString clipboardOfTheDisplay()
{
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    if (!xclip.waitForFinished(10'000) || xclip.exitCode() != 0)
        return {};
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

/// Finished transfers that no program of the desktop can open, through the real program and service: the page says
/// so as the home page does, and its "Copy path" puts the path on the desktop's clipboard.
class UnopenedJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase()
    {
        // The service opens folders on the same desktop as the program.
        m_desktop.emplace();
        m_journey.emplace();
    }

    void cleanupTestCase() { m_journey->end(); }

    /// A document of the suite and a picture go to the suite's launcher, which leaves the telling to the page, so that
    /// every file that nothing opens is told of one way.
    void aFinishedRowThatNothingOpensOffersItsPath()
    {
        const QString file = test::writeFile(test::homePath("Reports/plan “q3” & <b>.md"), "plan");
        const QString document = test::writeFile(test::homePath("Reports/sums “q3” & <b>.xlsx"), "sums");
        const QString picture = test::writeFile(test::homePath("Reports/photo “q3”.png"), "photo");
        for (const QString& each : {file, document, picture})
            QCOMPARE(m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(each).taskId).fileState,
                     narv::drel::FileState::Uploaded);
        const QString exports = test::homePath("Exports “x” & y");
        QVERIFY(QDir().mkpath(exports));
        const narv::drel::CloudItem stored = m_journey->cloud.find("plan “q3” & <b>.md");
        narv::drel::DownloadCloudFilesArg exportArg;
        exportArg.fileIdList = {stored.id};
        exportArg.downloadPath = exports.toStdString();
        QVERIFY(m_journey->cloud.call("downloadCloudFiles", exportArg).ok);
        QVERIFY(test::waitFor([&] { return QFileInfo::exists(exports + "/plan “q3” & <b>.md"); }));

        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.click("text=Finished"));
        const QString upload = ".list-row text=plan “q3” & <b>.md Upload · ";
        const QString documentUpload = ".list-row text=sums “q3” & <b>.xlsx Upload · ";
        const QString pictureUpload = ".list-row text=photo “q3”.png Upload · ";
        const QString exported = ".list-row text=Export to ";
        for (const QString& row : {upload, documentUpload, pictureUpload, exported})
            QVERIFY2(transfers.waitFor(row), qPrintable(row));
        m_desktop->refuseEverything();

        struct Case
        {
            QString row;
            QString command;
            QString told;
            QString path;
        };
        const QString folderUnopened = "No file manager could open this folder. Copy its path";
        const QString fileUnopened = "No program could open this file. Copy its path";
        const Case cases[] = {
            {upload, "Show in folder", folderUnopened, QFileInfo(file).path()},
            {upload, "Open", fileUnopened, file},
            {documentUpload, "Open", fileUnopened, document},
            {pictureUpload, "Open", fileUnopened, picture},
            {exported, "Show in folder", folderUnopened, exports},
        };
        for (const Case& each : cases) {
            const QString what = each.command + " on " + each.row;
            QVERIFY2(transfers.rightClick(each.row), qPrintable(what));
            QVERIFY2(transfers.click("[role=menuitem] text=" + each.command), qPrintable(what));
            QVERIFY2(transfers.waitFor(".toast text=" + each.told), qPrintable(what));
            // The desktop was asked, by the launcher for a suite's file, and refused.
            QVERIFY2(m_desktop->opened().contains(each.path), qPrintable(what));
            if (each.row == documentUpload)
                test::shot(test::screenPicture(narvbox.id()), "transfers-unopened-document");
            QVERIFY2(transfers.click(".toast .toast-action text=Copy path"), qPrintable(what));

            QVERIFY2(transfers.waitFor(".toast text=The path is copied."), qPrintable(what));
            QVERIFY2(test::waitFor([&] { return clipboardOfTheDisplay() == each.path; }),
                     qPrintable(what + ": the clipboard holds " + clipboardOfTheDisplay()));
            // Neither the program's own tips box nor the launcher's notice says anything besides.
            QCOMPARE(test::windowsNamed("Narvbox").size(), 1);
        }
    }
};

NARVBOX_X11_TEST(UnopenedJourneyTest)
#include "unopened_journey_test.moc"
