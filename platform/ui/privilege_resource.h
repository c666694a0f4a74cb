#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <functional>

/// How a request for remote material ended.
enum class MirrowStatus { Success = 0, NoData = 1 };

/// Remote material of the panels, chosen for the person by the remote configuration. Its source is panel-material.json
/// in the user's configuration folder, which holds the material of each key as a list of objects:
///
///     {"TBMB1001": [{"sub_text": "Welcome", "picture": "https://example.org/head.png", "channel_code": "c1"}]}
///
/// Without the file there is no material. Shows and clicks of material are recorded with the usage events.
class KPrivilegeResource
{
public:
    using Callback = std::function<void(MirrowStatus status, const QList<QJsonObject>& material)>;

    /// Reads the material of \a key off the GUI thread and calls \a callback with it on \a receiver's thread, while
    /// \a receiver lives. A key without material ends with NoData. \a source tells who asks; the other arguments are
    /// the suite's and change nothing here.
    static void getMirrowConfigAsync(const QString& key, const QString& source, QObject* receiver, Callback callback,
                                     bool refresh = false, int timeout = 0, const QVariantMap& extra = {},
                                     bool cached = true);
    static void collectMirrowShow(const QString& channelCode, const QMap<QString, QString>& fields, int level,
                                  const QString& extra);
    static void collectMirrowClicked(const QString& channelCode, const QString& position,
                                     const QMap<QString, QString>& fields, const QString& extra);
};
