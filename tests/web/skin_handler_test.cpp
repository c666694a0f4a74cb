/*
 * Checks how a page reads the skin: values of a theme class by type, icons as addresses, and an
 * event when the skin changes. Fixture connects a PageObject to a page without a browser view of
 * its own in the test, and the page calls methods by their dotted names. An address in an answer
 * is then given to the image scheme handlers, which must return a PNG for it. A theme overlay
 * supplies the values, so the expected figures do not depend on the skin in use.
 */
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "support/widgets/skin.h"
#include "uikit/draw/draw_helper.h"
#include "web/js/web_view_js_obj_base.h"
#include "web/schemes/image_schemes.h"
#include "web/schemes/resource_handler.h"

#include <QJsonArray>

namespace {

// Colours are written with alpha first: #80ff0000 is red with an alpha of 0x80. Each entry has a
// different type, so that a tag can be asked for under a type it does not have.
const QByteArray theme = "{'WebTest': {"
                         "'fill': '#ff00ff00',"
                         "'text': {'color': '#80ff0000', 'font': 20, 'weight': 'bold'},"
                         "'band': {'gradient': ['#ff0000ff', '#80ffffff'], 'direction': 'horizontal'},"
                         "'logo': {'image': ':/gif/narvbox_loading_2.gif'},"
                         "'width': 3}}";

/// A page object as the pages of the web-view base have, with the resource handler that other pages register.
class PageObject : public NarvBoxWebViewJsObjBase
{
public:
    using NarvBoxWebViewJsObjBase::NarvBoxWebViewJsObjBase;

    void initHandlers() override
    {
        // Once the handlers are in place, a further call returns before it creates another
        // resource handler.
        if (isHandlersValid())
            return;
        setHandler("narvbox.resource", new NarvboxWebResourceHandler(this, container(), this));
        NarvBoxWebViewJsObjBase::initHandlers();
    }
};

class SkinnedCore : public test::TestCore
{
public:
    // Gives the core the same skin that the tests change through KLiteSkin::current().
    KLiteSkin* skin() const override { return KLiteSkin::current(); }
};

struct Fixture
{
    Fixture() { container.setJavaScriptObject("clientAPI", new PageObject(&container)); }

    QJsonObject data(const QString& method, const QJsonObject& params)
    {
        // An answer without data reads as an empty object, so tests of errors look at the whole
        // answer.
        const QJsonObject answer = page.call(method, params);
        return answer["data"].toObject();
    }

    QWidget window;
    KxWebViewContainer container{&window, 0, "test"};
    test::DirectPage page{&container};
};

QSize pictureSize(const KSkinImageSchemeHandler* handler, const QString& address)
{
    const QByteArray png = handler->request(QUrl(address));
    // No bytes means that the handler refused the address or found no picture. That gives an
    // invalid QSize(), which the tests compare with.
    return png.isEmpty() ? QSize() : QImage::fromData(png, "PNG").size();
}

QJsonObject one(const QString& key, const QJsonValue& value)
{
    return {{key, value}};
}

} // namespace

class SkinHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that KDrawHelper and KLiteSkin work with the same skin.
    void initTestCase() { PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current())); }

    void theSkinsValuesInTheOrderAsked()
    {
        // Has to live as long as the test asks for values of WebTest.
        const test::ThemeOverlay overlay(theme);
        Fixture f;
        const QJsonObject tags = f.data("common.narvbox.resource.getCurSkin",
                                        {{"component", "WebTest"},
                                         {"tags", QJsonObject{{"color", QJsonArray{"text", "fill", "absent"}},
                                                              {"image", QJsonArray{"logo", "fill"}},
                                                              {"hint", QJsonArray{"width", "absent"}},
                                                              {"font", QJsonArray{"text"}},
                                                              {"linearGradient", QJsonArray{"band"}},
                                                              {"conicalGradient", QJsonArray{"fill"}},
                                                              {"sound", QJsonArray{"fill"}}}}})["tags"]
                                     .toObject();

        // The alpha is given as a fraction: 0x80 is 128, and 128 / 255 = 0.50196.
        QCOMPARE(tags["color"],
                 QJsonArray({one("text", one("value", "rgba(255,0,0,0.5019607843137255)")),
                             one("fill", one("value", "rgba(0,255,0,1)")), one("absent", QJsonObject())}));
        QCOMPARE(tags["image"], QJsonArray({one("logo", one("path", "searchimg://skin/prop/WebTest/logo")),
                                            one("fill", QJsonObject())}));
        // The number 3 of the theme is handed out as text.
        QCOMPARE(tags["hint"], QJsonArray({one("width", one("value", "3")), one("absent", QJsonObject())}));
        // The tag exists, but as a plain colour and not as a gradient.
        QCOMPARE(tags["conicalGradient"], QJsonArray({one("fill", QJsonObject())}));
        QCOMPARE(tags["sound"], QJsonArray({one("fill", QJsonObject())}));

        const QJsonObject font = tags["font"][0]["text"].toObject();
        QCOMPARE(font.keys(), QStringList({"family", "pixelSize", "pointSizeF", "weight"}));
        QCOMPARE(font["pixelSize"], QString::number(px(20)));
        // QFont reports a point size of -1 when its size was set in pixels.
        QCOMPARE(font["pointSizeF"], "-1");
        QCOMPARE(font["weight"], QString::number(QFont::Bold));

        const QJsonObject band = tags["linearGradient"][0]["band"].toObject();
        QCOMPARE(band["type"], "LinearGradient");
        QCOMPARE(band["coordinateMode"], "ObjectMode");
        QCOMPARE(band["spread"], "PadSpread");
        // The coordinates are fractions of the painted object: a horizontal gradient runs to x = 1
        // and leaves y at 0.
        QCOMPARE(band["finalStop"], QJsonObject({{"x", 1}, {"y", 0}}));
        // The two colours of the theme get the positions 0 and 1, as text.
        QCOMPARE(band["stops"],
                 QJsonArray({QJsonObject{{"color", "rgba(0,0,255,1)"}, {"position", "0"}},
                             QJsonObject{{"color", "rgba(255,255,255,0.5019607843137255)"}, {"position", "1"}}}));

        // The address handed out for the logo above must really lead to a picture.
        const QSize logo =
            pictureSize(NarvBoxWebViewImageSchemeHandler::instance(), "searchimg://skin/prop/WebTest/logo");
        QVERIFY(!logo.isEmpty());
    }

    void aClassThatIsNotThereIsAnError()
    {
        Fixture f;
        const QString method = "common.narvbox.resource.getCurSkin";
        // No component and an unknown one are different errors; both are reported although no
        // usable tags are given.
        QCOMPARE(f.page.call(method, {{"tags", QJsonObject{}}}),
                 QJsonObject({{"callstatus", "error"}, {"errormsg", "className is empty"}}));
        QCOMPARE(f.page.call(method, {{"component", "Nowhere"}})["errormsg"], "className not found");
    }

    void iconsAreGivenAsAddressesThatTheSchemesServe()
    {
        Fixture f;
        const test::MissingIcons missing;
        // The sizes may be text or numbers, even mixed within one icon.
        const QJsonArray icons{QJsonObject{{"name", "web_close"}, {"width", "16"}, {"height", 16}},
                               QJsonObject{{"name", "no_such_icon"}, {"width", "16"}, {"height", "16"}}};
        const QJsonObject skinIcons = f.data("common.narvbox.resource.getSkinIcon", {{"icons", icons}});
        // An unknown icon keeps its name in the answer, with an empty object in place of a path.
        QCOMPARE(skinIcons, QJsonObject({{"web_close", one("path", "searchimg://skin/icon/16/16/web_close")},
                                         {"no_such_icon", QJsonObject()}}));
        const QJsonObject resourceIcons = f.data("narvbox.resource.getIcon", {{"icons", icons}});
        // This scheme ends its addresses with a flag: false for an icon of the skin, true for a
        // file icon.
        QCOMPARE(resourceIcons["web_close"], one("path", "rivavezera://skin/icon/16/16/web_close/false"));
        const QJsonObject fileIcons =
            f.data("narvbox.resource.getFileIcon",
                   {{"icons", QJsonArray{QJsonObject{{"name", "docx"}, {"width", "32"}, {"height", "32"}}}}});
        QCOMPARE(fileIcons["docx"], one("path", "rivavezera://skin/icon/32/32/docx/true"));

        const auto* search = NarvBoxWebViewImageSchemeHandler::instance();
        const auto* resource = NarvboxWebImageSchemeHandler::instance();
        // An address carries the unscaled size, while the picture has the scaled one, hence px().
        QCOMPARE(pictureSize(search, skinIcons["web_close"]["path"].toString()), px(16, 16));
        // The other scheme's flag is not accepted here, whereas the resource scheme below also
        // serves an address without it.
        QCOMPARE(pictureSize(search, "searchimg://skin/icon/16/16/web_close/false"), QSize());
        QCOMPARE(pictureSize(resource, resourceIcons["web_close"]["path"].toString()), px(16, 16));
        QCOMPARE(pictureSize(resource, "rivavezera://skin/icon/16/16/web_close"), px(16, 16));
        QCOMPARE(pictureSize(resource, fileIcons["docx"]["path"].toString()), px(32, 32));
        // The flag matters: docx has a picture with true but none with FALSE.
        QCOMPARE(pictureSize(resource, "rivavezera://skin/icon/32/32/docx/FALSE"), QSize());
        // No picture either for another host, too few parts or a width that is not a number.
        QCOMPARE(pictureSize(resource, "rivavezera://other/icon/16/16/web_close"), QSize());
        QCOMPARE(pictureSize(resource, "rivavezera://skin/prop/WebTest"), QSize());
        QCOMPARE(pictureSize(resource, "rivavezera://skin/icon/wide/16/web_close"), QSize());
        // The name no_such_icon is there twice, as getSkinIcon and getIcon were each asked for it.
        QCOMPARE(missing.names, QStringList({"no_such_icon", "no_such_icon", "docx"}));
    }

    void aSkinChangeIsToldToThePage()
    {
        test::ScriptedService service;
        // Declared before the fixture, so the core outlives the page that uses it.
        const SkinnedCore core;
        Fixture f;
        // A call without icons is no error; its data is just empty.
        QCOMPARE(f.page.call("common.narvbox.resource.getSkinIcon")["data"], QJsonObject());
        // Switches to the skin already in use: the page is told even though the name stays the
        // same.
        KLiteSkin::current()->switchSkin(KLiteSkin::current()->skinName(), true);
        QCOMPARE(f.page.takeEvent("event.skin.change"), QJsonObject({{"callstatus", "ok"}}));
    }
};

NARVBOX_TEST(SkinHandlerTest)
#include "skin_handler_test.moc"
