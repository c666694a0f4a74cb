#include "features/search/header_search_ctrl.h"
#include "mainwindow/header_bar.h"
#include "support/base/runner.h"

/// The shipped product offers the search box in the header, as wide as its share of the header.
class HeaderSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void theShippedHeaderHasTheSearchBoxAtItsShareOfTheWidth()
    {
        NarvBoxHeaderBar shipped(nullptr);
        QVERIFY(shipped.searchCtrl());
        shipped.resize(840, shipped.height());
        shipped.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shipped));
        QCOMPARE(shipped.searchCtrl()->width(), std::max(137, shipped.searchCtrl()->minimumWidth()));
        shipped.resize(1680, shipped.height());
        QTRY_COMPARE(shipped.searchCtrl()->width(), 274);
    }
};

NARVBOX_TEST(HeaderSearchTest)
#include "header_search_test.moc"
