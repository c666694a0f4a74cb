/*
 * Takes pictures of the file menu with recommended applications and of the window shown while such
 * an application starts, both loading and failed. The applications are desktop entries written
 * before the tests wait for the list to load. Both tests use that one list, the menu by asking for
 * recommendations and the window by an application's id.
 */
#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_load_window.h"
#include "features/home/recapps/rec_app_manager.h"
#include "platform/ui/skin/skin.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/menus/file_common_menu.h"

#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The id becomes the entry's file name, and loadWindow() looks an app up by the same id. arg()
// fills in %1 and leaves %f alone, as that is no numbered place.
void writeApp(const QString& id, const QString& name)
{
    test::writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + "/" + id + ".desktop",
                    QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true %f\n").arg(name).toUtf8());
}

} // namespace

class RecAppsShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        writeApp("narvbox-document-translation", "Translate the document");
        writeApp("libreoffice-writer", "LibreOffice Writer");
        writeApp("org.gnome.TextEditor", "Text Editor");
        KRecAppManager::instance();
        QVERIFY(test::waitFor([] { return KAppMgr::getInstance()->isLoaded(); }));
    }

    void fileMenu()
    {
        QWidget sheet;
        auto* layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(px(24, 24, 24, 24));
        auto* menu = new NarvBoxFileRadarMenu;
        // A menu is a popup window by default; as a plain widget it becomes part of the sheet and
        // so of the sheet's picture.
        menu->setWindowFlags(Qt::Widget);
        menu->init();
        menu->insertRecAppActions(menu->recAppAnchorAction(), true,
                                  {.fileName = "Annual report.docx", .localPath = "/tmp/Annual report.docx"}, &sheet,
                                  4);
        // Measured after the apps are inserted, so that their entries count in the size.
        menu->setFixedSize(menu->maxActionWidth() + px(40), menu->sizeHint().height());
        // The layout makes the menu a child of the sheet, which then deletes it.
        layout->addWidget(menu);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        test::scaledShot(sheet.grab(), "narvbox-file-menu-recommended-apps");
    }

    void loadWindow()
    {
        const test::Desk desk;
        RecAppStruct app{"libreoffice-writer", "LibreOffice Writer", true};
        KRecAppLoadWindow window(nullptr, KAppMgr::getInstance()->getApp(app.id), "daziva_vevereze_rightmenu", nullptr);
        window.init();
        window.setTitleText(QObject::tr("Launching app and loading document, please wait"));
        window.onProgressUpdate(0.35);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // From the screen, which shows the window's corners as they are.
        test::scaledShot(test::screenPicture(&window, px(8)), "narvbox-rec-app-loading");
        // Set first, so that the kind is known when the failure is shown.
        window.setErrorKind(KRecAppLoadWindow::FileFailed);
        window.showLoadFailed();
        test::scaledShot(test::screenPicture(&window, px(8)), "narvbox-rec-app-failed");
        QVERIFY(test::shootAtScaleTwo("recapps_shots"));
    }
};

NARVBOX_X11_TEST(RecAppsShots)
#include "recapps_shots.moc"
