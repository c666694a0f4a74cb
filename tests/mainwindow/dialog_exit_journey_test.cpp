/*
 * Leaves a connected application through the exit dialog and expects its event loop to end with
 * code 0 and the service process to go away.
 */
#include "dialog_exit_journey.h"

class DialogExitJourneyTest : public QObject
{
    Q_OBJECT

    test::ExitJourney m_journey;

private slots:
    void exitEndsNarvboxAndTheService()
    {
        QVERIFY(m_journey.core.waitUntilConnected());
        // Without this check serviceEnds() would pass at once if no service had ever been running.
        QVERIFY(test::ExitJourney::serviceRuns());
        QVERIFY(m_journey.exitQuitsTheApplication());
        QVERIFY(test::ExitJourney::serviceEnds());
    }
};

NARVBOX_TEST(DialogExitJourneyTest)
#include "dialog_exit_journey_test.moc"
