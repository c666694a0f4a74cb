/*
 * Checks that a page object sends its refresh event when the event has a name and sends nothing
 * when the name is blank.
 */
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/web/direct_page.h"
#include "web/hosts/web_js_object_base.h"

namespace {

class PageObject : public NarvBoxWebJsObjectBase
{
public:
    PageObject(QWidget* page, KxWebViewContainer* container, QString eventName)
        : NarvBoxWebJsObjectBase(page, container)
        , m_eventName(std::move(eventName))
    {
    }

protected:
    QString refreshOnShowEventName() const override { return m_eventName; }

private:
    const QString m_eventName;
};

} // namespace

class WebJsObjectBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void aRefreshIsAskedForByTheObjectsEventUnlessItIsBlank()
    {
        QWidget window;
        KxWebViewContainer container(&window, 0, "test");
        const test::DirectPage page(&container);
        PageObject blank(&window, &container, " ");
        blank.notifyRefreshOnShow();
        PageObject named(&window, &container, " event.refresh");
        QCOMPARE(named.owner(), &window);
        named.notifyRefreshOnShow();
        // The blank object was asked first, so anything it sent should be recorded by the time the
        // named event arrives. The name must arrive with its leading space: blankness is tested,
        // but the name is not trimmed.
        QTRY_COMPARE(page.eventTexts(" event.refresh"), QStringList({""}));
        QCOMPARE(page.eventTexts(" "), QStringList());
    }
};

NARVBOX_TEST(WebJsObjectBaseTest)
#include "web_js_object_base_test.moc"
