/*
 * Checks how one start of the program hands its command line to another, within a single process.
 * FakeHost is given out by GetHostInterface, keeps the callback that the receiver registers and
 * notes each message sent. deliver() plays the other side by calling that callback, so the
 * registering test has to come first. The one fakeHost is shared, and tests that read its sent
 * messages clear them beforehand.
 */
#include "core/helpers/tamsel_instance.h"
#include "core/ipc.h"
#include "support/base/runner.h"

#include <QSignalSpy>

namespace {

/// Takes the place of the hosting program's channels, and notes what it is asked.
class FakeHost final : public HostInterface
{
public:
    struct Sent
    {
        QString target, channel, message;
    };

    void registerChannel(const char16_t* channel, void* context, ChannelCallback callback) override
    {
        registered << QString::fromUtf16(channel);
        m_context = context;
        m_callback = callback;
    }
    int isTransmissionAvailable() override { return 1; }
    // The cast relies on the sender passing a KMemBufferImpl. The text is copied at once, and the
    // message is noted even when it is then refused.
    int sendToTarget(const char16_t* target, const char16_t* channel, IKMemBuffer* input, IKMemBuffer*,
                     std::uint32_t timeoutMs, std::uint32_t) override
    {
        sent.append(
            {QString::fromUtf16(target), QString::fromUtf16(channel), static_cast<KMemBufferImpl*>(input)->text()});
        lastTimeoutMs = timeoutMs;
        return accepts;
    }

    /// What the receiver answers to a message on \a channel, in the bytes that it writes.
    QByteArray deliver(const QString& channel, KMemBufferImpl& input) const
    {
        KMemBufferImpl output;
        m_callback(m_context, reinterpret_cast<const char16_t*>(channel.utf16()), 0, &input, &output);
        // Copies the answer before the output buffer goes out of scope. The size is in bytes, not
        // characters.
        return {reinterpret_cast<const char*>(output.data()), int(output.size())};
    }

    QStringList registered;
    QList<Sent> sent;
    std::uint32_t lastTimeoutMs = 0;
    // What sendToTarget returns: 1 takes the message and 0 refuses it, which transmit passes on as
    // true or false.
    int accepts = 1;

private:
    void* m_context = nullptr;
    ChannelCallback m_callback = nullptr;
};

FakeHost fakeHost;

// Counts the closing zero too, as the receiver writes it: "error" has 5 characters and gives (5 +
// 1) * 2 = 12 bytes.
QByteArray utf16Bytes(const QString& text)
{
    return {reinterpret_cast<const char*>(text.utf16()), int(text.size() + 1) * 2};
}

} // namespace

// C linkage and default visibility keep the name plain and exported. The caller gets a pointer to
// a static object and must not delete it.
extern "C" __attribute__((visibility("default"))) void GetHostInterface(HostInterface** host)
{
    *host = &fakeHost;
}

class IpcTest : public QObject
{
    Q_OBJECT

    NarvBoxIpc* const m_ipc = NarvBoxIpc::instance();

private slots:
    // The second call succeeds as well but leaves the host with a single registration.
    void theReceiverIsRegisteredOnce()
    {
        QVERIFY(NarvBoxIpc::registerReceiver(m_ipc));
        QVERIFY(NarvBoxIpc::registerReceiver(m_ipc));
        QCOMPARE(fakeHost.registered, QStringList{"_TRANSMISSION_"});
    }

    void aHandOverIsSplitAtItsFirstSeparator()
    {
        QSignalSpy received(m_ipc, &NarvBoxIpc::ipcTransmission);
        // Only the first "?=" separates, so the value may hold another one. Without any separator
        // the whole message is the key and the value is empty.
        const std::tuple<QString, QString, QString> cases[] = {
            {"narvbox_active_window?=/tab=RecentFile", "narvbox_active_window", "/tab=RecentFile"},
            {"k?=a?=b", "k", "a?=b"},
            {"k?=", "k", ""},
            {"alone", "alone", ""},
        };
        for (const auto& [message, key, value] : cases) {
            KMemBufferImpl input(message);
            QCOMPARE(fakeHost.deliver("_TRANSMISSION_", input), utf16Bytes("handled"));
            // takeFirst() empties the spy again, so each case sees only its own signal.
            QCOMPARE(received.takeFirst(), (QVariantList{key, value}));
        }

        KMemBufferImpl empty;
        QCOMPARE(empty.size(), 0u);
        QVERIFY(!empty.data());
        // An empty buffer is still answered with "handled", (7 + 1) * 2 = 16 bytes, and still
        // announced, with an empty key and value.
        QCOMPARE(fakeHost.deliver("_TRANSMISSION_", empty).size(), 16);
        QCOMPARE(received.takeFirst(), (QVariantList{"", ""}));
    }

    void anotherChannelIsRefused()
    {
        QSignalSpy received(m_ipc, &NarvBoxIpc::ipcTransmission);
        KMemBufferImpl input("narvbox_active_window?=/tab=RecentFile");
        // The channel's name is compared with regard to case, and a message on a wrong one is
        // answered with "error" and not announced.
        QCOMPARE(fakeHost.deliver("_transmission_", input), utf16Bytes("error"));
        QCOMPARE(received.size(), 0);
    }

    void aSecondStartSendsItsCommandLine()
    {
        fakeHost.sent.clear();
        QVERIFY(NarvBoxIpc::transmit(m_ipc, "narvbox_active_window", "/tab=FileRadar \"/param=a b\""));
        // The refused message is noted too, which makes two in all. With an empty command line it
        // consists of just the key and the separator.
        fakeHost.accepts = 0;
        QVERIFY(!NarvBoxIpc::transmit(m_ipc, "narvbox_active_window", {}));
        fakeHost.accepts = 1;
        QCOMPARE(fakeHost.sent.size(), 2);
        QCOMPARE(fakeHost.sent[0].target, "narvbox");
        QCOMPARE(fakeHost.sent[0].channel, "_TRANSMISSION_");
        QCOMPARE(fakeHost.sent[0].message, "narvbox_active_window?=/tab=FileRadar \"/param=a b\"");
        QCOMPARE(fakeHost.sent[1].message, "narvbox_active_window?=");
        QCOMPARE(fakeHost.lastTimeoutMs, 2000u);
    }

    void theAliasInstanceIsNotShipped()
    {
        fakeHost.sent.clear();
        QCOMPARE(CloudModuleHlp::tamselAddonPath(), "");
        QVERIFY(!CloudModuleHlp::launchOrActivateTamselInstance("/tab=RecentFile", "test"));
        // Unlike transmit above, this refuses an empty command line.
        QVERIFY(!CloudModuleHlp::sendToTamselInstance({}));
        QVERIFY(CloudModuleHlp::sendToTamselInstance("/tab=RecentFile"));
        QCOMPARE(fakeHost.sent.value(0).target, "tamsel");
        QCOMPARE(fakeHost.sent.value(0).message, "tamsel_active_window?=/tab=RecentFile");
    }
};

NARVBOX_TEST(IpcTest)
#include "ipc_test.moc"
