#include "platform/runtime/runtime.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QDir>
#include <QProcess>

/// The diagnostic tool that a person starts from a task that failed on the network: once the service answers, it
/// asks whether the failed tasks are to be tried again, and its answer says what the person chose.
class QuestionTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    QMap<QString, QString> m_answer;

private slots:
    void initTestCase()
    {
        m_cloud.signIn();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") == "notifyDiagnostictoolsResult")
                        m_answer = push;
                });
    }

    void thePersonsChoiceIsTheAnswer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("try again") << "Return"
                                   << "ok";
        QTest::newRow("not now") << "Escape"
                                 << "cancel";
    }

    void thePersonsChoiceIsTheAnswer()
    {
        QFETCH(QString, key);
        QFETCH(QString, accepted);
        m_answer.clear();
        const QString library = QDir(qzr::dirs::frameworks()).filePath(qzr::getLibFileName("zeradadereroveru"));
        // The asker's title comes after its feedback id.
        const QString feedback = QString::fromLatin1(QByteArray("1000127|Sync Assistant").toBase64());
        QCOMPARE(QProcess::execute(qzr::dirs::launchExePath(),
                                   {"Run", "/InstanceId=zeradadereroveru", library, "/source=test",
                                    "/feedbackParams=" + feedback, "/randomCode=Q1", "/enablePopup=true",
                                    "/popupCheckType=NetworkEnvironment", "/popupContent=Try the failed tasks again?"}),
                 0);
        QString window;
        QVERIFY(test::waitFor([&] {
            window = test::xdotool({"search", "--onlyvisible", "--name", "^Sync Assistant$"}).section('\n', 0, 0);
            return !window.isEmpty();
        }));
        // Nothing is answered while the person has not chosen.
        QTest::qWait(300);
        QVERIFY(m_answer.isEmpty());
        test::xdotool({"windowactivate", "--sync", window, "key", "--clearmodifiers", key});
        QVERIFY(test::waitFor([&] { return !m_answer.isEmpty(); }));
        QCOMPARE(m_answer.value("randomCode"), "Q1");
        QCOMPARE(m_answer.value("userAccepted"), accepted);
    }
};

NARVBOX_X11_TEST(QuestionTest)
#include "question_test.moc"
