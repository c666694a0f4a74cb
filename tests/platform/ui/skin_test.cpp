/*
 * Checks the colours, fonts, images and icons that the current skin hands out, and the lookups
 * that must find nothing. The skin and the icon provider are shared by the whole process, so tests
 * that change them put them back, mostly through a test::ThemeOverlay that lasts for one scope.
 * Icons are compared by name, size, cache key or single pixels, whichever shows the point at hand.
 */
#include "platform/ui/draw_helper.h"
#include "platform/ui/file_icon_provider.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "platform/ui/skin/skin.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"

#include <QSignalSpy>

namespace {

bool hasInk(const QPixmap& picture)
{
    // Images of different formats do not compare equal, so both sides use the same one. An empty
    // picture equals the empty blank and counts as having no ink.
    QImage blank(picture.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return picture.toImage().convertToFormat(blank.format()) != blank;
}

} // namespace

class SkinTest : public QObject
{
    Q_OBJECT

    KSkin* skin() const { return qobject_cast<KSkin*>(KLiteSkin::current()); }

private slots:
    void shippedThemeTakesItsColoursFromThePalette()
    {
        QCOMPARE(KDrawHelper::getColorFromTheme("FileDialog", "border-hover"), zoreroz::paletteColor("accent"));
        // An entry that the theme lacks gives the caller's fallback.
        QCOMPARE(KDrawHelper::getColorFromTheme("FileDialog", "absent", Qt::red), QColor(Qt::red));
        QCOMPARE(QFontInfo(skin()->getTheme()->getFont("NarvBoxCore", "text", {})).family(), "Inter");
        QCOMPARE(QFontInfo(QFont("Microsoft YaHei UI")).family(), "Inter");
    }

    void anotherSkinLiesOverTheBase()
    {
        IKThememLoader* theme = skin()->getTheme();
        QSignalSpy changed(skin(), &KLiteSkin::inner_skinChanged);
        {
            const test::ThemeOverlay overlay("{'FileDialog': {'text': {'color': '#80ff0000', 'font': 20},"
                                             "'width': 3, 'bgImage': {'image': ':/gif/narvbox_loading_2.gif'}}}");
            // The colour is written with its alpha first: 80 in hexadecimal is 128, followed by
            // full red. The font size is scaled with the display, while the plain number 3 comes
            // back as it is.
            QCOMPARE(theme->getColor("FileDialog", "text", {}), QColor(255, 0, 0, 128));
            QCOMPARE(theme->getFont("FileDialog", "text", {}).pixelSize(), px(20));
            QCOMPARE(theme->getHint("FileDialog", "width", 0), 3);
            // The overlay has no "title", so the base below it answers.
            QCOMPARE(theme->getColor("FileDialog", "title", {}), zoreroz::paletteColor("text"));
            QVERIFY(theme->hasImage("FileDialog"));
            QCOMPARE(theme->getImage("FileDialog", "bgImage", {}).size(), px(80, 88));

            const auto scaled = [&] {
                return theme->getScaledImage("FileDialog", "bgImage", {40, 100}, Qt::KeepAspectRatio, {});
            };
            // A picture of 80 by 88 has to fit into 40 by 100. The width is the tighter limit and
            // halves it, which gives 40 by 44.
            QCOMPARE(scaled().size(), QSize(40, 44));
            // Equal keys mean that the second call got the stored picture and did not scale it
            // again.
            QCOMPARE(scaled().cacheKey(), scaled().cacheKey());
        }
        QVERIFY(!theme->hasImage("FileDialog"));
        // The two changes expected below are the overlay's arrival and its removal, so switching
        // to the skin already in use must not signal.
        skin()->switchSkin(skin()->skinName());
        QCOMPARE(changed.size(), 2);
    }

    void aSkinNameCannotLeaveTheSearchPath()
    {
        // The overlay is empty and serves only to bring the skin back after the switches below.
        const test::ThemeOverlay restoresTheSkin("{}");
        // The file really exists, so a name that was followed as a path would load it and bring in
        // the class "Intruder". The base classes must survive the refused name.
        test::writeFile("outside/narvbox.kuip", "{\"Intruder\": {}}");
        for (const QString& name : {QString("../outside"), test::homePath("outside")}) {
            skin()->switchSkin(name);
            QVERIFY(!skin()->getTheme()->hasClass("Intruder"));
            QVERIFY(skin()->getTheme()->hasClass("FileDialog"));
        }
    }

    void everyIconDrawsSomething()
    {
        const QStringList names = skin()->getResourceLoader()->iconNames();
        QVERIFY(names.contains("narvbox_logo"));
        for (const QString& name : names)
            QVERIFY2(hasInk(KDrawHelper::loadIcon(name).pixmap(32)), qPrintable(name));
        QVERIFY(hasInk(QIcon("res:/icons/cloud_logo.ico").pixmap(32)));
    }

    void iconsReportSizesForTheirVariantsOnly()
    {
        const QIcon icon = KDrawHelper::loadIcon("narvbox_logo;;filetypeicon_pdf");
        // The semicolons separate the variants for normal, active and selected. The empty middle
        // one reports no sizes and draws like the normal one.
        QCOMPARE(icon.availableSizes(QIcon::Normal), {px(20, 20)});
        QVERIFY(icon.availableSizes(QIcon::Active).isEmpty());
        QCOMPARE(icon.availableSizes(QIcon::Selected), {px(32, 32)});

        const auto picture = [&](QIcon::Mode mode) { return icon.pixmap(48, mode).toImage(); };
        // The sizes reported are no upper limit: the icon is drawn at the 48 asked for, though its
        // own size is 20.
        QCOMPARE(picture(QIcon::Normal).size(), QSize(48, 48));
        QCOMPARE(picture(QIcon::Active), picture(QIcon::Normal));
        QVERIFY(picture(QIcon::Selected) != picture(QIcon::Normal));
        QVERIFY(picture(QIcon::Disabled).pixelColor(24, 24).alpha() < 128);
        // A huge request is capped, so that it cannot claim memory for 100000 by 100000 pixels.
        QCOMPARE(icon.pixmap(100000).size(), QSize(1024, 1024));
    }

    void iconNamesAreNeverPaths()
    {
        const QStringList names = {"absent", "../icons_svg/narvbox_logo", ":/icons_svg/narvbox_logo.svg"};
        test::MissingIcons missing;
        for (const QString& name : names)
            QVERIFY(KDrawHelper::loadIcon(name).isNull());
        // Each refused name must be reported once, unchanged and in the order asked.
        QCOMPARE(missing.names, names);
    }

    void anAreaMayTintItsIcons()
    {
        QWidget area;
        // The owner is no widget itself, so the colour for QWidget can reach it only through its
        // parent.
        const QObject owner(&area);
        const QIcon icon = KDrawHelper::loadIcon("narvbox_logo");
        // Without a tint the very same icon comes back, not a copy drawn anew.
        QCOMPARE(skin()->generatedThemeIcon(&owner, icon).cacheKey(), icon.cacheKey());
        const test::ThemeOverlay overlay("{'QWidget': {'icon': '#00ff00'}}");
        QCOMPARE(skin()->generatedThemeIcon(&owner, icon).pixmap(20).toImage().pixelColor(10, 10), QColor(Qt::green));
    }

    void filesGetTheIconOfTheirKind()
    {
        // Capitals in a suffix do not matter, source code counts as text, and an unknown suffix or
        // none gives "other". The home folder is there because a folder is known by what it is on
        // disk, not by its name.
        const std::pair<QString, QString> cases[] = {
            {"a.DOCX", "narv"}, {"a.flac", "audio"}, {"a.cpp", "txt"},
            {"a.qqq", "other"}, {"a", "other"},      {QDir::homePath(), "folder"},
        };
        for (const auto& [file, kind] : cases)
            QCOMPARE(KDrawHelper::loadIcon(QFileInfo(file)).name(), "filetypeicon_" + kind);
        // Asked by suffix alone, an unknown kind gives a null icon instead of "other", so the
        // caller can tell.
        QVERIFY(KDrawHelper::loadFileIconBySuffix("qqq").isNull());
    }

    void anIconThemeReplacesKinds()
    {
        // The rectangle fills the whole drawing, so the pixel in the middle is green at any size.
        // The folder holds nothing for txt, which must keep its built-in icon.
        test::writeFile("icons/pdf.svg", "<svg viewBox='0 0 8 8'><rect width='8' height='8' fill='#00ff00'/></svg>");
        KFileIconProvider::instance()->initIconItems(test::homePath("icons"));
        QCOMPARE(KDrawHelper::loadFileIconBySuffix("pdf").pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
        QCOMPARE(KDrawHelper::loadFileIconBySuffix("txt").name(), "filetypeicon_txt");
        // An empty path brings the built-in icons back, here and for every later user of the
        // shared provider.
        KFileIconProvider::instance()->initIconItems({});
        QCOMPARE(KDrawHelper::loadFileIconBySuffix("pdf").name(), "filetypeicon_pdf");
    }
};

NARVBOX_TEST(SkinTest)
#include "skin_test.moc"
