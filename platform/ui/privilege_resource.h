#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <functional>

/// How a request for remote material ended.
enum class MirrowStatus { Success = 0, NoData = 1 };

/// What the suite offers a person at one place of a window where it sells more space or a membership.
struct KPrivilegePayInfo
{
    /// 2 when nothing is offered there.
    int status = 0;
    QString key;
    QString category;
    /// The membership that the offer's purchase page starts on.
    QString payConfig;
    QString position;
    QString title;
    /// The size, in bytes, that the offer was chosen for.
    qint64 size = 0;
    QString buttonText;
    /// The line that tells the person about the offer.
    QString tipText;
    QString link;
    QString picture;
    QString extra;
};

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
    /// The offer at \a key of \a category for a person with \a size bytes, into \a info, from the "pay_info"
    /// object of the material file ({"cloud_space": {"desksync_titlebar_spacefull": {"status": 0, "pay_config":
    /// "...", "tip_text": "...", ...}}}), or the product's own texts for a key that it lacks. Each "NAME" of
    /// \a replacements in a text becomes its value. False, with \a info holding only the key, for a key that has none.
    static bool getPayInfo(const QString& key, const QString& category, qint64 size, KPrivilegePayInfo& info,
                           const QMap<QString, QString>& replacements = {});
    static void collectMirrowShow(const QString& channelCode, const QMap<QString, QString>& fields, int level,
                                  const QString& extra);
    static void collectMirrowClicked(const QString& channelCode, const QString& position,
                                     const QMap<QString, QString>& fields, const QString& extra);
};
