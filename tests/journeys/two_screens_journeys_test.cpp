#include "support/base/runner.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"

#include <QGuiApplication>
#include <QScreen>

/// The real program on a desktop of two screens, one of which Qt scales by 2.
class TwoScreensJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

    /// The main window's size on the screen, with these factors of the two screens.
    static QSize mainWindowSize(const QByteArray& factors)
    {
        const QByteArray former = qgetenv("QT_SCREEN_SCALE_FACTORS");
        qputenv("QT_SCREEN_SCALE_FACTORS", factors);
        test::NarvboxWindow narvbox;
        qputenv("QT_SCREEN_SCALE_FACTORS", former);
        const QSize size = narvbox.waitUntilShown() ? narvbox.geometry().size() : QSize();
        return narvbox.exits() ? size : QSize();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        m_journey.emplace(test::Journey::Start::SignedOut);
    }

    void theWindowOnTheScreenOfScaleTwoIsTwiceTheSize()
    {
        // The main window opens on the first screen: first while that one is scaled by 2 and the other is not, then
        // the other way round.
        const QSize scaled = mainWindowSize("2;1");
        const QSize unscaled = mainWindowSize("1;2");
        QVERIFY(!unscaled.isEmpty());
        QCOMPARE(scaled, unscaled * 2);
    }
};

NARVBOX_TWO_SCREENS_TEST(TwoScreensJourneysTest)
#include "two_screens_journeys_test.moc"
