#include "dialog_exit_journey.h"

class DialogExitKilledServiceTest : public QObject
{
    Q_OBJECT

    test::ExitJourney m_journey;

private slots:
    void exitEndsNarvboxAlsoWhenTheServiceWasKilled()
    {
        QVERIFY(m_journey.core.waitUntilConnected());
        test::killProcesses("narvbox-service");
        QVERIFY(m_journey.exitQuitsTheApplication());
        // A service that the request brought back has been ended by it.
        QVERIFY(test::ExitJourney::serviceEnds());
    }
};

NARVBOX_TEST(DialogExitKilledServiceTest)
#include "dialog_exit_killed_service_test.moc"
