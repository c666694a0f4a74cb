#pragma once

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/events.h"
#include "support/base/runner.h"

#include <QJsonObject>

namespace test {

template <typename Result>
struct Answer : Result
{
    bool ok = false;
};

/// Only whether an answer of any kind succeeded, and why not.
template <typename Result>
Answer<StatusResult> outcomeOf(const Answer<Result>& answer)
{
    Answer<StatusResult> outcome;
    outcome.ok = answer.ok;
    outcome.state = answer.state;
    outcome.message = answer.message;
    return outcome;
}

/// The real service of this profile, driven through its socket. Every verb waits for its answer, and one that is
/// refused fails the test. An empty item, wherever a folder is expected, is the root of the person's own documents.
class Cloud : public QObject
{
public:
    using Item = narv::drel::CloudItem;

    /// Without a \a proxy it makes one, which is then KCloudSvrProxy::current() unless another came first.
    explicit Cloud(KCloudSvrProxy* proxy = nullptr);

    KCloudSvrProxy& proxy() const { return *m_proxy; }
    KDrelEventObject* events() const { return m_proxy->drelEventObject(); }

    /// A typed or string-list call, which may fail.
    template <typename Result = StatusResult, typename Arg = QStringList>
    Answer<Result> call(const QString& method, const Arg& arg = {})
    {
        QObject receiver;
        std::optional<Answer<Result>> answer;
        const cloud::Reply reply(&receiver, [&](bool ok, const QString&, const Result& result) {
            static_cast<Result&>(answer.emplace()) = result;
            answer->ok = ok;
        });
        if constexpr (std::is_same_v<Arg, QStringList>)
            m_proxy->asyncCall(method, arg, reply);
        else
            m_proxy->asynCallEx(method, arg, reply);
        expect(waitFor([&] { return answer.has_value(); }, kPatienceMs), method + " was not answered");
        return answer.value_or(Answer<Result>());
    }
    /// A generic call, which may fail.
    Answer<DrelIpcResult> ask(const QString& method, const cloud::TextMap& entries = {});

    void signIn();
    void signOut();
    /// Sets entries of account.json ("name", "member", "companyId", "quota", "speedLimit"); null removes one.
    void setAccount(const QJsonObject& entries);
    void setQuota(qint64 bytes) { setAccount({{"quota", bytes}}); }
    /// Keeps transfers going for long enough to be watched, paused or killed. 0 is no limit.
    void setSpeedLimit(qint64 bytesPerSecond) { setAccount({{"speedLimit", bytesPerSecond}}); }
    qint64 usedBytes();

    Item createFolder(const QString& name, const Item& parent = {});
    /// Queues a local file or folder. The item carries the id of the task.
    Item startUpload(const QString& localPath, const Item& folder = {});
    /// Stores a file, or the next version of one, and waits until it is there.
    Item upload(const QString& name, const QByteArray& contents, const Item& folder = {});
    void remove(const Item& item, bool completely = false);

    /// By name.
    std::vector<Item> list(const Item& folder = {});
    QStringList names(const Item& folder = {});
    /// The item at a path such as "a/b.txt"; one without an id when there is none.
    Item find(const QString& path);
    /// Fetches a file into the cache and returns its path there. The version 0 is the current one.
    QString open(const Item& file, int version = 0);
    QByteArray download(const Item& file, int version = 0);

    /// What was last pushed about a task.
    Item taskState(const std::string& taskId) const { return m_tasks.value(taskId); }
    Item waitForProgress(const std::string& taskId);
    /// Until it has finished, failed or been cancelled.
    Item waitForEnd(const std::string& taskId);

    /// Ends the service as a crash would. The proxy starts it again.
    void kill();
    /// Asks the service to end, and waits until it has. The next call starts it again.
    void stop();
    /// Stops the service and deletes all that it has, with account.json.
    void reset();

private:
    static constexpr int kPatienceMs = 120'000;

    static void expect(bool condition, const QString& complaint);
    template <typename Result>
    static Result accepted(const Answer<Result>& answer);

    KCloudSvrProxy* const m_proxy;
    QMap<std::string, Item> m_tasks;
};

/// The same bytes for the same seed.
QByteArray noise(int size, quint32 seed = 1);

} // namespace test
