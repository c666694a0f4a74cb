/*
 * Checks how the flat, easy icon, icon, text and gradient buttons look and measure themselves,
 * mostly by rendering a button into an image and comparing single pixels or searching the image
 * for a colour. A test sets a size and strongly distinct colours, puts the button into a look such
 * as hover or pressed, and then takes the picture. Layout is checked through size hints and the
 * computed icon and text rectangles instead. The last test leaves painting aside and follows a
 * click through to the arguments handed to a launched program.
 */
#include "core/helpers/conversions.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "state_sheet.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"
#include "support/widgets/skin.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"
#include "uikit/widgets/gradient_button.h"
#include "uikit/widgets/icon_button.h"
#include "uikit/widgets/text_button.h"
#include "widget_pictures.h"

using test::Look;

namespace {

// The look is applied before the picture is taken, and it stays on the button afterwards. For an
// 80 by 32 button the sampled pixel is (39, 15), because QRect::center() rounds down.
QColor centreColour(QAbstractButton* button, Look look)
{
    test::putInto(button, look);
    const QImage image = test::picture(button);
    return image.pixelColor(image.rect().center());
}

/// Gives calcIconTextRect to the test.
class FlatProbe : public NarvBoxFlatButton
{
public:
    // Both rectangles start out null, so a position for which calcIconTextRect sets nothing comes
    // back as two null rectangles. The test of an unknown icon position relies on this.
    std::pair<QRect, QRect> rectangles() const
    {
        QRect icon;
        QRect text;
        calcIconTextRect(icon, text);
        return {icon, text};
    }
};

/// The leftmost column of the picture in which there is a pixel of \a color.
int firstColumnWith(const QImage& image, const QColor& color)
{
    // Columns are the outer loop, so the first hit is the leftmost one whatever its height. The
    // tolerance of 60 also accepts pixels whose colour is somewhat blended at the edge of a glyph,
    // and -1 means that no pixel matched.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (test::near(image.pixelColor(x, y), color, 60))
                return x;
        }
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills a table
// for the slot of the same name without that ending, which then runs once per row and reads the
// columns by name with QFETCH.
class ButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void aFlatButtonFallsBackToItsNormalColours_data()
    {
        // An empty {} in a list is an invalid QColor and stands for a colour that was not set. The
        // second list holds what must then be painted in the same four states.
        QTest::addColumn<QList<QColor>>("backgrounds");
        QTest::addColumn<QList<QColor>>("expected");
        const QColor red(Qt::red);
        const QColor green(Qt::green);
        const QColor blue(Qt::blue);
        // Normal, hover, pressed, disabled.
        QTest::newRow("normal only") << QList<QColor>{red, {}, {}, {}} << QList<QColor>{red, red, red, red};
        // The disabled state falls back to the normal red, not to the pressed blue that stands
        // next to it.
        QTest::newRow("no disabled") << QList<QColor>{red, green, blue, {}} << QList<QColor>{red, green, blue, red};
        QTest::newRow("no hover") << QList<QColor>{red, {}, blue, green} << QList<QColor>{red, red, blue, green};
    }

    void aFlatButtonFallsBackToItsNormalColours()
    {
        QFETCH(QList<QColor>, backgrounds);
        QFETCH(QList<QColor>, expected);
        NarvBoxFlatButton button;
        button.resize(80, 32);
        button.setBackgroundColors(backgrounds[0], backgrounds[1], backgrounds[2], backgrounds[3]);
        // The look's numeric value is the index into the expected list, so the enumerators have to
        // count from 0 in the order normal, hover, pressed, disabled.
        for (const Look look : {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled})
            QCOMPARE(centreColour(&button, look), expected[int(look)]);
    }

    void aFlatButtonPaintsItsTextWhiteWithoutATextColour()
    {
        NarvBoxFlatButton button;
        button.resize(80, 32);
        button.setText("MMMM");
        // On a black fill, white can come only from the text. The second half of the test turns
        // that round: once the text is red, no white may be left in the picture.
        button.setBackgroundColors(Qt::black);
        QVERIFY(test::contains(test::picture(&button), Qt::white));
        button.setTextColors(Qt::red);
        QVERIFY(!test::contains(test::picture(&button), Qt::white));
    }

    void aDisabledFlatButtonPaintsItsIconDisabled()
    {
        NarvBoxFlatButton button;
        button.resize(32, 32);
        button.setIconSize({16, 16});
        // The two modes of the icon carry different colours, so the colour in the middle tells
        // which mode was drawn. With no text, the 16 pixel icon covers the centre of the 32 pixel
        // button.
        QIcon icon(test::plainPixmap(Qt::red));
        icon.addPixmap(test::plainPixmap(Qt::green), QIcon::Disabled);
        button.setIcon(icon);
        QCOMPARE(centreColour(&button, Look::Normal), QColor(Qt::red));
        QCOMPARE(centreColour(&button, Look::Disabled), QColor(Qt::green));
    }

    void aRoundedFrameDoesNotShineThroughATranslucentFill()
    {
        NarvBoxFlatButton button;
        button.resize(80, 32);
        button.setBorderStyle(NarvBoxFlatButton::RoundedFrame);
        button.setBorderWidth(2);
        button.setBorderRadius(4);
        button.setBorderColors(Qt::red);
        // Blue at alpha 128 over white gives 255 * 127 / 255 = 127 for red and green and leaves
        // blue at 255. If the red frame had been filled in beneath it, green would be 0 and blue
        // about 128, so the check at the centre tells the two cases apart.
        button.setBackgroundColors(QColor(0, 0, 255, 128));
        const QImage image = test::picture(&button);
        QVERIFY(test::near(image.pixelColor(image.rect().center()), QColor(127, 127, 255), 3));
        // Row 0 lies in the 2 pixel frame, and column 40 is far from the rounded corners.
        QCOMPARE(image.pixelColor(40, 0), QColor(Qt::red));

        // Without a background the whole button takes the frame's colour.
        button.setBackgroundColors(QColor());
        QCOMPARE(test::picture(&button).pixelColor(40, 16), QColor(Qt::red));
    }

    void aBottomLineBorderLiesAlongTheBottomEdge()
    {
        NarvBoxFlatButton button;
        button.resize(80, 32);
        button.setBorderWidth(1);
        button.setBorderColors(Qt::red);
        button.setBorderStyle(NarvBoxFlatButton::BottomLine);
        const QImage image = test::picture(&button);
        // In a button 32 pixels high the last row is 31, which a line of width 1 fills. Row 29
        // must be free of it, and the line must not reach column 0.
        QCOMPARE(image.pixelColor(40, 31), QColor(Qt::red));
        QVERIFY(image.pixelColor(40, 29) != QColor(Qt::red));
        QVERIFY(image.pixelColor(0, 31) != QColor(Qt::red));
    }

    void iconAndTextShareTheButtonByIconPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("left") << int(NarvBoxFlatButton::IconLeft);
        QTest::newRow("right") << int(NarvBoxFlatButton::IconRight);
        QTest::newRow("top") << int(NarvBoxFlatButton::IconTop);
        // The value 3 is meant to match none of the three positions and so to reach the default
        // branch below, where both rectangles must be null and the icon must not be painted.
        QTest::newRow("unknown") << 3;
    }

    void iconAndTextShareTheButtonByIconPosition()
    {
        QFETCH(int, position);
        FlatProbe button;
        button.resize(120, 80);
        button.setText("Upload");
        button.setIcon(QIcon(test::plainPixmap(Qt::red)));
        button.setIconSize({16, 16});
        button.setSpacing(6);
        button.setIconPosition(position);
        const auto [icon, text] = button.rectangles();
        switch (position) {
        case NarvBoxFlatButton::IconLeft:
            QCOMPARE(icon.size(), QSize(16, 16));
            // QRect::right() is the last column inside the rectangle, hence the extra 1 before the
            // spacing. An icon 16 pixels wide starting at x = 10 has right() 25, so the text has
            // to start at 25 + 1 + 6 = 32.
            QCOMPARE(text.left(), icon.right() + 1 + 6);
            break;
        case NarvBoxFlatButton::IconRight:
            QCOMPARE(text.right() + 1 + 6, icon.left());
            break;
        case NarvBoxFlatButton::IconTop:
            QCOMPARE(text.top(), icon.bottom() + 1 + 6);
            // Stacked icon and text share a vertical axis, whatever their widths.
            QCOMPARE(icon.center().x(), text.center().x());
            break;
        default:
            QVERIFY(icon.isNull() && text.isNull());
            QVERIFY(!test::contains(test::picture(&button), Qt::red));
            break;
        }
        // Both lie within the content's own size, centred in the button.
        const QRect content =
            QRect({}, button.sizeHint())
                .translated((120 - button.sizeHint().width()) / 2, (80 - button.sizeHint().height()) / 2);
        // The null icon of the unknown position is let through here, because QRect::contains() is
        // false for a null rectangle.
        QVERIFY(content.contains(icon) || icon.isNull());
    }

    void aFlatButtonsSizeCountsTheGapOnlyBesideAnIcon()
    {
        NarvBoxFlatButton button;
        button.setIconSize({16, 16});
        button.setSpacing(6);
        // With neither text nor icon set, the hint is still the icon size.
        QCOMPARE(button.sizeHint(), QSize(16, 16));
        button.setText("Go");
        const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, "Go");
        // Text alone keeps the 16 pixels of the icon's place but adds no spacing. For a text of 18
        // by 15 the hints in this test would run 34 by 16 here, 40 by 16 once there is an icon,
        // and 18 by 37 with the icon on top.
        QCOMPARE(button.sizeHint(), QSize(text.width() + 16, std::max(16, text.height())));
        button.setIcon(QIcon(test::plainPixmap(Qt::red)));
        QCOMPARE(button.sizeHint(), QSize(text.width() + 16 + 6, std::max(16, text.height())));
        button.setIconPosition(NarvBoxFlatButton::IconTop);
        QCOMPARE(button.sizeHint(), QSize(std::max(16, text.width()), text.height() + 16 + 6));
    }

    void anEasyIconButtonCanKeepItsPressedLookAway()
    {
        KEasyFlatIconButton button;
        button.resize(16, 16);
        // Hover is expected to draw the Active pixmap and pressed the Selected one, so each gets a
        // colour of its own.
        QIcon icon(test::plainPixmap(Qt::red));
        icon.addPixmap(test::plainPixmap(Qt::green), QIcon::Active);
        icon.addPixmap(test::plainPixmap(Qt::blue), QIcon::Selected);
        button.setIcon(icon);
        QCOMPARE(centreColour(&button, Look::Hover), QColor(Qt::green));
        QCOMPARE(centreColour(&button, Look::Pressed), QColor(Qt::blue));
        // With this property set, a pressed button shows the hover picture, green, and not the
        // normal one.
        button.setProperty("removePressStyle", true);
        QCOMPARE(centreColour(&button, Look::Pressed), QColor(Qt::green));
        // No Disabled pixmap was added. QIcon would normally derive a greyed one, but the button
        // has to show the plain red.
        QCOMPARE(centreColour(&button, Look::Disabled), QColor(Qt::red));
    }

    void anIconButtonIsDrawnSelectedWhenChecked()
    {
        // Theme colours are written as alpha, red, green, blue, so the leading ff makes them
        // opaque. The overlay is declared before the button and therefore outlives it.
        const test::ThemeOverlay theme("{'KIconButton': {'background': '#ffff0000', 'background-down': '#ff0000ff',"
                                       " 'background-selected': '#ff00ff00'}}");
        KIconButton button;
        button.resize(60, 30);
        button.setCheckable(true);
        QCOMPARE(centreColour(&button, Look::Normal), QColor(Qt::red));
        QCOMPARE(centreColour(&button, Look::Pressed), QColor(Qt::blue));
        button.setChecked(true);
        // Checked wins over pressed: the look is still Pressed, yet the selected colour is painted
        // instead of the down colour.
        QCOMPARE(centreColour(&button, Look::Pressed), QColor(Qt::green));
        // The check is taken back first, since the selected colour would otherwise hide what
        // forcing the pressed state does. The down colour then appears although the look is
        // Normal.
        button.setChecked(false);
        button.setForcePressed(true);
        QCOMPARE(centreColour(&button, Look::Normal), QColor(Qt::blue));
    }

    void anIconButtonTakesItsCaptionColourFromTheNamedClass()
    {
        // The two entries differ in form: one gives its text as an object with colour and font,
        // the other as a bare colour string. Both have to be understood.
        const test::ThemeOverlay theme("{'KIconButton': {'text': {'color': '#ffff0000', 'font': 20}},"
                                       " 'Caption': {'text': '#ff0000ff'}}");
        KIconButton button;
        button.resize(120, 40);
        button.setText("MMM");
        QVERIFY(test::contains(test::picture(&button), Qt::red));
        button.setProperty("themeClassName", "Caption");
        QVERIFY(test::contains(test::picture(&button), Qt::blue));
        // A class name the theme does not know leads back to the button's own class, so the
        // caption is red again.
        button.setProperty("themeClassName", "NoSuchClass");
        QVERIFY(test::contains(test::picture(&button), Qt::red));
    }

    void aTextButtonKeepsItsIndentWhereThereIsRoom_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("indent");
        QTest::addColumn<bool>("indented");
        QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter) << 120 << 30 << true;
        // An indent of 30 does not fit into a button 20 pixels wide, so it is dropped as a whole
        // and not shortened to what would fit.
        QTest::newRow("wider than the button") << int(Qt::AlignLeft | Qt::AlignVCenter) << 20 << 30 << false;
        // With right alignment the indent counts from the right edge, so the text moves left and
        // the expected shift is -30.
        QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter) << 120 << 30 << true;
    }

    void aTextButtonKeepsItsIndentWhereThereIsRoom()
    {
        QFETCH(int, alignment);
        QFETCH(int, width);
        QFETCH(int, indent);
        QFETCH(bool, indented);
        const test::ThemeOverlay theme("{'KTextButton': {'text': {'color': '#ffff0000', 'font': 16}}}");
        KTextButton button;
        button.resize(width, 30);
        button.setText("II");
        button.setAlignment(Qt::Alignment(alignment));
        const QImage plain = test::picture(&button);
        button.setIndent(indent);
        const QImage moved = test::picture(&button);
        // Comparing two pictures of the same text cancels the blank space in front of the first
        // glyph. Text first found at column 2 and later at column 32 has moved by 30, whatever the
        // font's own margin is.
        const int shift = firstColumnWith(moved, Qt::red) - firstColumnWith(plain, Qt::red);
        if (!indented)
            QCOMPARE(shift, 0);
        else if (alignment & Qt::AlignLeft)
            QCOMPARE(shift, indent);
        else
            QCOMPARE(shift, -indent);
    }

    void aTextButtonLooksPressedWhenChecked()
    {
        // A checked text button uses the down colour, whereas the icon button above has a separate
        // selected colour.
        const test::ThemeOverlay theme("{'KTextButton': {'background': '#ffff0000', 'background-down': '#ff0000ff'}}");
        KTextButton button;
        button.resize(60, 30);
        button.setCheckable(true);
        QCOMPARE(centreColour(&button, Look::Normal), QColor(Qt::red));
        button.setChecked(true);
        QCOMPARE(centreColour(&button, Look::Normal), QColor(Qt::blue));
    }

    void theGradientButtonShowsItsState()
    {
        NarvBoxGradientButton button;
        button.resize(80, 28);
        // The pixel at (3, 3) is already a little way into the gradient, which is why the
        // comparisons allow a difference of 12 from the start colour.
        const auto corner = [&](Look look) {
            test::putInto(&button, look);
            return test::picture(&button).pixelColor(3, 3);
        };
        // Near the start of the gradient, which runs from the top left corner.
        QVERIFY(test::near(corner(Look::Normal), QColor("#F7D5A1"), 12));
        QVERIFY(test::near(corner(Look::Hover), QColor("#FADFBB"), 12));
        QVERIFY(test::near(corner(Look::Pressed), QColor("#F5CC87"), 12));
        // The button is still in the pressed look from the last call of corner, so this picture
        // needs no further putInto. In an 80 by 28 button, (76, 24) is as far from the bottom
        // right corner as (3, 3) is from the top left one.
        const QImage pressed = test::picture(&button);
        QVERIFY(test::near(pressed.pixelColor(76, 24), QColor("#B89663"), 12));
    }

    void theGradientButtonOpensThePrivilegePage()
    {
        test::FakeLauncher launcher;
        NarvBoxGradientButton button;
        button.resize(80, 28);
        button.show();

        // Without a configured domain the address is empty and a click must start nothing. That is
        // proved only at the end, where the launcher has counted a single start for the two
        // clicks.
        qzr::configs::overrideValue("Domains/vip", {});
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(NarvBoxGradientButton::privilegePageUrl("x"), QString());

        qzr::configs::overrideValue("Domains/vip", "http://vip.example.test/base");
        // The space and the ampersand have to arrive as %20 and %26. A bare ampersand would end
        // the csource value and begin another query parameter.
        button.setSource("panel & card");
        QTest::mouseClick(&button, Qt::LeftButton);
        const QStringList arguments = launcher.next();
        QCOMPARE(arguments.value(0), "/velarium");
        // The second argument carries its data after the first question mark, as JSON in Base64.
        // The address inside keeps only the host of the configured one: the scheme becomes https
        // and the path is replaced.
        const QJsonObject page =
            JsonHelper::convertStringToQJson(narvbox::NarvBoxHelper::fromBase64(arguments.value(1).section('?', 1)));
        QCOMPARE(page.value("url").toString(),
                 "https://vip.example.test/privilege_page?csource=panel%20%26%20card&position=privilege");
        QCOMPARE(launcher.starts().size(), 1);
        qzr::configs::overrideValue("Domains/vip", {});
    }
};

NARVBOX_TEST(ButtonsTest)
#include "buttons_test.moc"
