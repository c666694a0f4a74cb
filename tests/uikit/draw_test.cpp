/*
 * Checks the theme drawing helpers by painting into small transparent images and comparing the
 * pixels, mostly as text with a letter for each pixel. A test describes the class "Box" with
 * themeOfBox, keeps the returned overlay in a local while it draws, and reads the result through
 * background() and sketch(). The last two tests cover the cache of large backgrounds, which is one
 * shared instance, so entries made by one draw are seen by the next.
 */
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/draw/background_cache.h"
#include "uikit/draw/draw_helper.h"

#include <QStyleOption>

using namespace PyraLiteUi::KDrawHelper;

namespace {

// The states build on each other: pressed also carries the hover and enabled bits. Tests with
// pressed therefore check as well that the pressed rule wins over the hover rule.
constexpr QStyle::State enabled = QStyle::State_Enabled;
constexpr QStyle::State hovered = enabled | QStyle::State_MouseOver;
constexpr QStyle::State pressed = hovered | QStyle::State_Sunken;

QStyleOption optionIn(QStyle::State state)
{
    QStyleOption option;
    option.state = state;
    return option;
}

// The image starts fully transparent, so a pixel that nothing was painted on reads as 0.
QImage paint(const QSize& size, const std::function<void(QPainter*)>& draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(&painter);
    return image;
}

// The picture is larger than the box by the box's offset on both sides, so drawing outside the box
// is visible. For {1, 1, 4, 3} it is 4 + 2 by 3 + 2, that is 6 x 5 pixels.
QImage background(const QRect& rect, QStyle::State state = enabled, const KDrawBackGroundExArgs& args = {})
{
    return paint(rect.size() + QSize(2 * rect.x(), 2 * rect.y()),
                 [&](QPainter* painter) { drawBackGround(painter, rect, "Box", optionIn(state), args); });
}

/// A picture as text, a letter for each pixel and a word for each row: red, green, blue, "." for none, "?" for others.
QString sketch(const QImage& image)
{
    // The keys are exact ARGB values. A blended or half transparent pixel matches none of them and
    // becomes "?", so a comparison with plain letters also proves that the edges are sharp.
    static const QHash<QRgb, char> letters = {{0xffff0000, 'r'}, {0xff00ff00, 'g'}, {0xff0000ff, 'b'}, {0, '.'}};
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(QString());
        for (int x = 0; x < image.width(); ++x)
            rows.last() += letters.value(image.pixel(x, y), '?');
    }
    return rows.join(' ');
}

/// Defines the class "Box". $rg stands for an image of a red and a green pixel, $b for one of a blue pixel.
test::ThemeOverlay themeOfBox(QByteArray properties)
{
    // Writes a one pixel high PNG into the test's home folder and returns the theme text that
    // refers to it. Both files are written on each call, even if the properties use neither
    // marker.
    const auto image = [](const char* name, std::initializer_list<Qt::GlobalColor> pixels) {
        QImage result(int(pixels.size()), 1, QImage::Format_ARGB32);
        for (int x = 0; const auto color : pixels)
            result.setPixelColor(x++, 0, color);
        result.save(test::homePath(name));
        return "{'image': '" + test::homePath(name).toUtf8() + "'}";
    };
    properties.replace("$rg", image("rg.png", {Qt::red, Qt::green})).replace("$b", image("b.png", {Qt::blue}));
    // The overlay applies while the returned object lives. Callers must keep it in a named local
    // although they do not read it; a discarded temporary would end the theme before the drawing.
    return test::ThemeOverlay("{'Box': {" + properties + "}}");
}

} // namespace

class DrawTest : public QObject
{
    Q_OBJECT

private slots:
    // The cases run from the strongest rule to the weakest. Each state also meets a weaker rule
    // where it can: a box that is hovered but lacks the enabled bit is disabled, selected beats
    // pressed, pressed beats hovered, and hovered beats focused.
    void theFirstStateThatAppliesNamesTheProperty()
    {
        const std::pair<QStyle::State, QString> cases[] = {
            {QStyle::State_MouseOver, "p-disable"},
            {pressed | QStyle::State_Selected, "p-selected"},
            {pressed, "p-down"},
            {hovered | QStyle::State_HasFocus, "p-hover"},
            {enabled | QStyle::State_HasFocus, "p-focus"},
            {enabled, "p"},
        };
        for (const auto& [state, name] : cases)
            QCOMPARE(statePropertyName("p", optionIn(state)), name);
    }

    void onlyTheNamedCornersAreRounded()
    {
        const QPainterPath path = getBoundPath({0, 0, 40, 30}, 8, RoundTopLeft | RoundBottomLeft);
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 40, 30));
        // With radius 8 the top left arc is centred on (8, 8). The point (1, 1) is about 9.9 away
        // from it and so outside, as is (1, 29) for the bottom left. The right corners are square
        // and contain their points.
        QVERIFY(!path.contains(QPointF(1, 1)) && !path.contains(QPointF(1, 29)));
        QVERIFY(path.contains(QPointF(39, 1)) && path.contains(QPointF(39, 29)));
    }

    void aPaletteCarriesHoverAndPressedColours()
    {
        const auto theme = themeOfBox("'title': 'red', 'background-hover': 'lime', 'background-down': 'blue'");
        // Hover and pressed colours travel in the Inactive and Active groups of the Button role.
        // The theme gives no plain 'background', so the Disabled group's Button colour stays
        // invalid. The title colour is found under Disabled too.
        const QPalette palette = getPaletteFromTheme("Box");
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Button), QColor(Qt::green));
        QCOMPARE(palette.color(QPalette::Active, QPalette::Button), QColor(Qt::blue));
        QVERIFY(!palette.color(QPalette::Disabled, QPalette::Button).isValid());
        QVERIFY(!palette.color(QPalette::Window).isValid());
    }

    void textAndIconFollowTheState()
    {
        const auto theme = themeOfBox("'text': 'red', 'text-hover': 'blue'");
        const auto text = [](QStyle::State state) {
            return sketch(paint({60, 40}, [&](QPainter* painter) {
                drawText(painter, {0, 0, 60, 40}, "H", Qt::AlignCenter, QFont("Inter", 24), "Box", optionIn(state));
            }));
        };
        // The letters have smooth edges that sketch() shows as "?", so the test looks for one pure
        // pixel and does not compare the whole picture.
        QVERIFY(text(hovered).contains('b'));
        // There is no 'text-down', and the pressed text falls back to the plain colour, not to the
        // hover colour, although the state includes hover.
        QVERIFY(text(pressed).contains('r'));

        const auto icon = [](const QString& names, QStyle::State state) {
            const QStyleOption option = optionIn(state);
            return paint({16, 16}, [&](QPainter* p) { drawIcon(p, {0, 0, 16, 16}, loadIcon(names), &option); });
        };
        // Two names joined by a semicolon give the normal icon and the hover icon. Pressed returns
        // to the first one, and a state without the enabled bit must look different from the
        // enabled icon.
        const QString pair = "filetypeicon_pdf;narvbox_logo";
        QCOMPARE(icon(pair, hovered), icon("narvbox_logo", enabled));
        QCOMPARE(icon(pair, pressed), icon("filetypeicon_pdf", enabled));
        QVERIFY(icon(pair, {}) != icon(pair, enabled));
    }

    void backgrounds_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QByteArray& properties, const QString& expected) {
            QTest::newRow(name) << properties << expected;
        };
        // A hovered box of 4 x 3 pixels, one pixel inside the picture.
        const QString nothing = "...... ...... ...... ...... ......";
        const QString green = "...... .gggg. .gggg. .gggg. ......";
        row("switched off", "'background': 'red', 'disableDrawBackground': 1", nothing);
        row("state colour", "'background': 'red', 'background-hover': 'lime'", green);
        // A gradient in the plain property wins over the hover colour, unlike the plain colour in
        // the row before.
        row("gradient first", "'background': {'gradient': ['lime', 'lime']}, 'background-hover': 'red'", green);
        row("clear border", "'background': 'lime', 'border': '#00ff0000'", green);
        row("border", "'background': 'lime', 'border': 'red'", "...... .rrrr. .rggr. .rrrr. ......");
        // Without a fill the outline is 5 x 4 pixels for a 4 x 3 box: its right and bottom lines
        // fall one pixel beyond the box. With a fill, as in the row before, the border stays
        // inside.
        row("border alone", "'border': 'red'", "...... .rrrrr .r...r .r...r .rrrrr");
        row("image inside the border", "'background': 'lime', 'border': 'red', 'bgImage': $b",
            "...... .rrrr. .rbgr. .rrrr. ......");
        row("image under the fill", "'background': 'lime', 'bgImage': $b, 'imgLower-hover': 1", green);
        row("state image", "'bgImage': $rg, 'bgImage-hover': $b", "...... .b.... ...... ...... ......");
        // With position 0 the image goes to the origin of the picture, not to the corner of the
        // box, so it starts in the margin.
        row("no position", "'bgImage': $rg, 'img_position_bgImage': 0", "rg.... ...... ...... ...... ......");
        // The number has several bits set, yet one placement results: the left edge and the middle
        // row.
        row("lowest position bit", "'bgImage': $rg, 'img_position_bgImage': 51", "...... ...... .rg... ...... ......");
        row("layers", "'bgImage': $rg, 'bgImage_2': $b, 'img_position_bgImage_2': 36",
            "...... .rg... ...... ....b. ......");
        // A numbered layer is not drawn when the unnumbered 'bgImage' is absent. In the next row,
        // an unknown repeat mode on the first layer also keeps the second from being drawn.
        row("no first layer", "'bgImage_1': $b", nothing);
        row("unknown placement", "'bgImage': $b, 'bgImage_1': $b, 'img_repeatmode_bgImage': 9", nothing);
        row("row", "'bgImage': $rg, 'img_repeatmode_bgImage': 1", "...... .rgrg. ...... ...... ......");
        row("column", "'bgImage': $rg, 'img_repeatmode_bgImage': 2, 'img_position_bgImage': 12",
            "...... ...rg. ...rg. ...rg. ......");
        row("tiles", "'bgImage': $rg, 'img_repeatmode_bgImage': 3", "...... .rgrg. .rgrg. .rgrg. ......");
        // Cover keeps the proportions: one pixel grows to 4 x 4 to fill the width, and the extra
        // row spills below the box. Contain, two rows down, stops at 3 x 3, while stretch fills
        // exactly 4 x 3.
        row("cover", "'bgImage': $b, 'img_repeatmode_bgImage': 4", "...... .bbbb. .bbbb. .bbbb. .bbbb.");
        row("stretch", "'bgImage': $b, 'img_repeatmode_bgImage': 5", "...... .bbbb. .bbbb. .bbbb. ......");
        row("contain", "'bgImage': $b, 'img_repeatmode_bgImage': 6", "...... .bbb.. .bbb.. .bbb.. ......");
    }

    void backgrounds()
    {
        QFETCH(QByteArray, properties);
        const auto theme = themeOfBox(properties);
        QTEST(sketch(background({1, 1, 4, 3}, hovered)), "expected");
    }

    void shapeFocusAndBlending()
    {
        const auto theme =
            themeOfBox("'background': 'blue', 'background-hover': 'red', 'border': 'lime', 'focus': 'red',"
                       "'borderWidth': 2, 'borderRadius': 8, 'roundFlags': 15, 'RenderHints': 1");
        const QRect rect(0, 0, 30, 30);
        // Row 15 is halfway down the left edge, clear of the rounded corners. Two border pixels
        // come first, then the fill; with focus, the second of them takes the focus colour.
        QCOMPARE(sketch(background(rect).copy(0, 15, 4, 1)), "ggbb");
        QCOMPARE(sketch(background(rect, enabled | QStyle::State_HasFocus).copy(0, 15, 4, 1)), "grbb");
        QCOMPARE(background(rect).pixel(0, 0), 0u);
        // A fixed shape ignores the rounding, so the corner pixel that was transparent above now
        // has the border colour.
        QCOMPARE(background(rect, enabled, {.fixedShape = true}).pixelColor(0, 0), QColor(Qt::green));
        // The blend runs from the plain blue to the hover red: 0.2 x 255 = 51 of red and 0.8 x 255
        // = 204 of blue.
        QCOMPARE(background(rect, enabled, {.hoverProgress = 0.2}).pixelColor(15, 15), QColor(51, 0, 204));
    }

    void anImageStaysAlignedToTheMainWindow()
    {
        QWidget widget;
        widget.move(101, 100);
        // The widget sits one pixel to the right of the window's left edge, so an image aligned to
        // the window is shifted against the widget.
        const KDrawBackGroundExArgs args = {.widget = &widget, .windowRect = {100, 100, 30, 20}};
        const QByteArray image = "'bgImage': $b, 'img_repeatmode_bgImage': 7, 'imgClipOffsetX': 3";
        {
            const auto theme = themeOfBox(image + ", 'mainWindowImgWidth': 10, 'mainWindowImgHeight': 10");
            QCOMPARE(sketch(background({0, 0, 4, 2}, enabled, args)), "bbb. bbb.");
        }
        const auto withoutDesignedSize = themeOfBox(image);
        // Without a designed size the pixel is not scaled. It lands in column 2, which equals the
        // offset of 3 less the widget's distance of 1 from the window.
        QCOMPARE(sketch(background({0, 0, 4, 2}, enabled, args)), "..b. ....");
    }

    void largeBackgroundsAreCachedUntilTheSkinChanges()
    {
        KDrawHelperCache* cache = KDrawHelperCache::instance();
        const QRect rect(1, 1, 601, 401);
        // Must be built from the same rectangle, class, state and arguments that background(rect)
        // uses below, or the lookup would miss the entry.
        const auto key = KDrawHelperCache::makeKey(rect, "Box", optionIn(enabled), {});
        {
            const auto theme = themeOfBox("'border': 'red', 'background': 'lime', 'bgImage': $b");
            // A width of 600 is not enough even at a height of 800, while the 601 x 401 rectangle
            // is cached below. A running hover blend, a custom path and the class "FileDialog"
            // also rule caching out.
            QVERIFY(!KDrawHelperCache::isCacheable({0, 0, 600, 800}, "Box", {}));
            QVERIFY(!KDrawHelperCache::isCacheable(rect, "Box", {.hoverProgress = 0.1}));
            QVERIFY(!KDrawHelperCache::isCacheable(rect, "Box", {.pathBuilder = getBoundPath}));
            QVERIFY(!KDrawHelperCache::isCacheable(rect, "FileDialog", {}));

            QCOMPARE(sketch(background(rect).copy(0, 0, 4, 3)), ".... .rrr .rbg");
            QVERIFY(!cache->find(key).isNull());
            // A blue picture is planted under the key. Drawing again gives blue, which proves that
            // the cached picture was used; the wider box has another key and is painted afresh in
            // lime.
            QPixmap marked(rect.size());
            marked.fill(Qt::blue);
            cache->insert(key, marked);
            QCOMPARE(background(rect).pixelColor(50, 50), QColor(Qt::blue));
            QCOMPARE(background({1, 1, 900, 401}).pixelColor(50, 50), QColor(Qt::green));
        }
        // The overlay has just ended, and that change of theme must have emptied the cache.
        QVERIFY(cache->find(key).isNull());
        // The first call answers no and also records the class, so the second answers yes. The
        // order of these two lines is the test.
        QVERIFY(!cache->isRedrawnSoon("Box"));
        QVERIFY(cache->isRedrawnSoon("Box"));
    }

    void theCacheIsBounded()
    {
        KDrawHelperCache* cache = KDrawHelperCache::instance();
        const auto key = [](int themeClass, int n) {
            return KDrawHelperCache::Key{QString::number(themeClass), {n, n}};
        };
        const auto countOf = [&](int themeClass) {
            int count = 0;
            for (int n = 0; n < 7; ++n)
                count += !cache->find(key(themeClass, n)).isNull();
            return count;
        };
        // The entries go in class by class, seven for each of eight classes, so the low numbers
        // are the oldest when room runs out.
        for (int themeClass = 0; themeClass < 8; ++themeClass) {
            for (int n = 0; n < 7; ++n)
                cache->insert(key(themeClass, n), QPixmap(1, 1));
        }
        QVERIFY(cache->find(key(7, 0)).isNull());
        // A class keeps six of its seven entries and loses the first one. Across classes the
        // oldest give way: classes 0 and 1 are gone, class 2 has one left, and 3 and 7 still hold
        // six.
        QCOMPARE(QList({countOf(0), countOf(1), countOf(2), countOf(3), countOf(7)}), QList({0, 0, 1, 6, 6}));
        // A change to a single theme class must drop the entries stored under that class name.
        cache->onUserThemeDataChanged("3");
        QCOMPARE(countOf(3), 0);
    }
};

NARVBOX_TEST(DrawTest)
#include "draw_test.moc"
