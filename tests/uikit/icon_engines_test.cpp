/*
 * Checks icon engines through QIcon, as a caller would use them: which picture a mode or size
 * gets, and which icon a file suffix leads to. Most results are read from one pixel of a white
 * square into which the icon was painted, so white means that nothing was drawn there. The last
 * test puts a picture from the settings ahead of the built-in one.
 */
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "uikit/skin/file_type_icons.h"
#include "uikit/skin/resource_icon_engine.h"

namespace {

QPixmap square(int side, const QColor& color)
{
    QPixmap picture(side, side);
    picture.fill(color);
    return picture;
}

/// The colour at a point of a 32-pixel square into which the icon is painted.
QColor paintedAt(const QIcon& icon, const QPoint& point, QIcon::Mode mode = QIcon::Normal)
{
    QPixmap picture = square(32, Qt::white);
    QPainter painter(&picture);
    icon.paint(&painter, picture.rect(), Qt::AlignCenter, mode);
    // The painter has to let go of the pixmap before its pixels are read.
    painter.end();
    return picture.toImage().pixelColor(point);
}

} // namespace

class IconEnginesTest : public QObject
{
    Q_OBJECT

private slots:
    void variantsKeepTheirPlacesAndSizes()
    {
        // The place in the list decides the use. Active belongs to the empty second entry and so
        // falls back on the red first one; Selected takes the third and Disabled the fourth.
        const QList pixmaps = {
            square(24, Qt::red), {}, square(16, Qt::green), square(32, Qt::blue), square(20, Qt::black)};
        QIcon icon(new NarvBoxResourceIconEngine(pixmaps, true));
        // The fifth picture would fit 20 by 20 exactly, yet 16 is the answer, so it does not count
        // here. A request below the smallest picture gets the smallest, one above the largest gets
        // the largest, and 24 by 7 is not brought back to a square.
        QCOMPARE(icon.actualSize({20, 20}), QSize(16, 16));
        QCOMPARE(icon.actualSize({8, 8}), QSize(16, 16));
        QCOMPARE(icon.actualSize({24, 7}), QSize(24, 7));
        QCOMPARE(icon.actualSize({99, 99}), QSize(32, 32));
        QCOMPARE(paintedAt(icon, {16, 16}, QIcon::Active), QColor(Qt::red));
        QCOMPARE(paintedAt(icon, {16, 16}, QIcon::Selected), QColor(Qt::green));
        QCOMPARE(paintedAt(icon, {16, 16}, QIcon::Disabled), QColor(Qt::blue));

        QIcon clone = icon;
        // Copies of a QIcon share one engine until they detach, which calls the engine's clone().
        clone.detach();
        QCOMPARE(clone.availableSizes(), icon.availableSizes());
    }

    void filesAreShownAtTheirNaturalSize()
    {
        const QString png = test::homePath("dot.v2.png");
        QVERIFY(square(10, Qt::red).save(png));
        const QIcon icon(new NarvBoxResourceIconEngine({png}));
        // The name ends at the first dot of the file name, so "v2" is dropped too.
        QCOMPARE(icon.name(), "dot");
        QCOMPARE(icon.pixmap(icon.availableSizes().value(0)).size(), QSize(10, 10));
        // Centred in 32 pixels, the 10-pixel picture covers 11 to 20: 16 lies inside, 2 outside.
        QCOMPARE(paintedAt(icon, {16, 16}), QColor(Qt::red));
        QCOMPARE(paintedAt(icon, {2, 2}), QColor(Qt::white));
    }

    void suffixesNameTheirKind()
    {
        // Case does not matter, but a leading dot or a mere beginning such as "do" finds no kind.
        const std::pair<QString, QString> cases[] = {
            {"DOCX", "narv"}, {".docx", "other"}, {"", "other"}, {"do", "other"}, {"7z", "zip"}, {"apk", "msi"},
        };
        for (const auto& [suffix, kind] : cases) {
            QCOMPARE(KFileTypeIconEngine::iconNameForSuffix(suffix), "filetypeicon_" + kind);
            QCOMPARE(getFileListTypeIcon(suffix).name(), "filetypeicon_" + kind);
        }
    }

    void everyKindHasAColourOfItsOwn()
    {
        IKResourceLoader* icons = KLiteSkin::current()->getResourceLoader();
        QSet<QRgb> colors;
        // The name is a copy because replace() changes it in place.
        for (QString name : icons->iconNames().filter("filelist_type_"))
            colors.insert(paintedAt(icons->loadIcon(name.replace("filelist_type_", "filetypeicon_")), {8, 8}).rgb());
        // The set swallows equal colours, so two kinds that share one lower the count. A new kind
        // changes the number as well.
        QCOMPARE(colors.size(), 27);
    }

    void aConfiguredPictureComesFirst()
    {
        test::writeFile("own.svg", "<svg width='8' height='8'><rect width='8' height='8' fill='#00ff00'/></svg>");
        // The setting holds a relative name, which is looked up from the working directory.
        QDir::setCurrent(QDir::homePath());
        qzr::configs::overrideValue("OnlineFiles/pdf/icon", "own.svg");
        const QIcon icon = KFileTypeIconEngine::iconForSuffix("pdf");
        QCOMPARE(icon.availableSizes(), {QSize(8, 8)});
        // At its natural 8 pixels the picture would cover only 12 to 19. Green at 2 shows that an
        // SVG is scaled up to the square, unlike the PNG above.
        QCOMPARE(paintedAt(icon, {2, 2}), QColor(Qt::green));

        qzr::configs::overrideValue("OnlineFiles/pdf/icon", "absent.svg");
        // A configured file that is absent leaves the square white; the built-in picture does not
        // step in.
        QCOMPARE(paintedAt(KFileTypeIconEngine::iconForSuffix("pdf"), {16, 16}), QColor(Qt::white));
    }
};

NARVBOX_TEST(IconEnginesTest)
#include "icon_engines_test.moc"
