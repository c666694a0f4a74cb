/*
 * Sends one JSON text through the Qt, JsonCpp and variant forms and back, expecting nothing to
 * change, and checks that input other than an object gives an empty one.
 */
#include "platform/runtime/json_helper.h"
#include "support/base/runner.h"

class JsonHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveEveryConversion()
    {
        // The text is compact with its keys in sorted order, as Qt writes objects, so the end can
        // be compared verbatim. The size needs more than 32 bits, and the escaped null would cut a
        // C string short.
        const QString text = R"({"a":[1,2.5,null,true,{}],"size":5000000000,"云":"x\u0000y"})";
        const Json::Value value = JsonHelper::convertQJsonToJsonCpp(JsonHelper::convertStringToQJson(text));
        QCOMPARE(value["size"].type(), Json::intValue);
        QCOMPARE(JsonHelper::variantMapToJsonValue(JsonHelper::jsonValueToVariantMap(value)), value);
        QCOMPARE(JsonHelper::convertQJsonToString(JsonHelper::convertJsonCppToQJson(value).toObject()), text);
    }

    void whatIsNoObjectGivesAnEmptyOne()
    {
        QVERIFY(JsonHelper::convertStringToQJson("[1]").isEmpty());
        QVERIFY(JsonHelper::jsonValueToVariantMap(Json::Value("text")).isEmpty());
    }
};

NARVBOX_TEST(JsonHelperTest)
#include "json_helper_test.moc"
