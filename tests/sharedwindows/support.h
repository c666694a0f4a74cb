/*
 * Gives the tests a bare socket that speaks the framed protocol, a receiver for modal results, and
 * builders for server names and nested values. The waiting methods poll through test::waitFor(),
 * so a peer that stays silent leads to a failed check and not to a hang.
 */
#pragma once

#include "platform/os/paths.h"
#include "sharedwindows/wire/framing.h"
#include "sharedwindows/wire/variant_object.h"
#include "support/base/runner.h"

#include <QLocalSocket>

inline QString sharedServerName(int serial = 0)
{
    return QString("__#_KNARV_SHARE_WINDOWS_SERVER_KEY_%1_#__").arg(serial);
}

/// An object with one member, \a depth values deep.
inline KVariantObject nested(int depth)
{
    // Depth 1 is the bare value true and depth 3 is {"k":{"k":true}}. The depth must be at least
    // 1, or the recursion never reaches its end.
    return depth == 1 ? KVariantObject(true) : KVariantObject{{"k", nested(depth - 1)}};
}

/// A peer that the test speaks for, text by text.
class RawPeer : public QLocalSocket
{
public:
    explicit RawPeer(wire::Framing framing)
        : m_framing(framing)
    {
    }

    [[nodiscard]] bool join(const QString& name)
    {
        // Connects anew on each attempt, because the server may not be listening yet when the test
        // gets here.
        return test::waitFor([&] {
            connectToServer(os::paths::runtimeFile(name));
            return waitForConnected();
        });
    }

    void say(const QString& text) { wire::send(*this, m_framing, text); }

    /// Empty when nothing comes.
    QString hear()
    {
        // One read can bring several texts. They are queued, and each call hands out the oldest.
        const bool came = test::waitFor([&] { return !(m_heard += wire::receive(*this, m_framing)).isEmpty(); });
        return came ? m_heard.takeFirst() : QString();
    }

    [[nodiscard]] bool waitForHangUp()
    {
        return test::waitFor([&] { return state() == UnconnectedState; });
    }

private:
    const wire::Framing m_framing;
    QStringList m_heard;
};

/// Collects what a modal link delivers.
class ResultReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList results;

    [[nodiscard]] bool waitForResult()
    {
        return test::waitFor([&] { return !results.isEmpty(); });
    }

public slots:
    void onResult(const QString& result) { results << result; }
};
