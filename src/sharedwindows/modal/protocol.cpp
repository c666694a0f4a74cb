#include "sharedwindows/modal/protocol.h"

#include "core/settings/debug.h"
#include "platform/runtime/logger.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <climits>

namespace modal {
namespace {

const QString kKind = QStringLiteral("msgType");
const QString kWindow = QStringLiteral("wid");
const QString kResult = QStringLiteral("result");
const QString kId = QStringLiteral("msgId");
const QString kHeartBeat = QStringLiteral("heartBeatMsg");

/// Where a closing "&key=<digits>" begins; the length of \a text when it ends otherwise.
int startOfClosingNumber(const QStringRef& text, const QString& key)
{
    const QString mark = '&' + key + '=';
    const int start = text.lastIndexOf(mark);
    const bool closes = start >= 0 && std::ranges::all_of(text.mid(start + mark.size()), [](QChar character) {
                            return character.isDigit();
                        });
    return closes ? start : text.size();
}

} // namespace

QString Message::toText() const
{
    QMap<QString, QString> map{{kKind, QString::number(kind)}};
    if (window != 0)
        map.insert(kWindow, QString::number(window));
    if (result)
        map.insert(kResult, *result);
    return msgMapToString(map);
}

Message Message::fromText(const QString& text)
{
    const QMap<QString, QString> map = msgStringToMap(text);
    Message message{Kind(map.value(kKind).toInt()), map.value(kWindow).toUInt()};
    if (map.contains(kResult))
        message.result = map.value(kResult);
    return message;
}

QString msgMapToString(const QMap<QString, QString>& map)
{
    QString text;
    for (auto it = map.begin(); it != map.end(); ++it)
        text += it.key() + '=' + it.value() + '&';
    return text + kId + '=' + QString::number(QRandomGenerator::global()->bounded(INT_MAX));
}

QMap<QString, QString> msgStringToMap(const QString& text)
{
    QMap<QString, QString> map;
    QString pairs = '&' + text;

    const QString resultMark = '&' + kResult + '=';
    if (const int mark = pairs.indexOf(resultMark); mark >= 0) {
        QStringRef result = pairs.midRef(mark + resultMark.size());
        for (const QString& key : {kId, kWindow})
            result.truncate(startOfClosingNumber(result, key));
        map.insert(kResult, result.toString());
        pairs.remove(mark, resultMark.size() + result.size());
    }
    for (const QString& pair : pairs.split('&', Qt::SkipEmptyParts)) {
        if (pair.contains('='))
            map.insert(pair.section('=', 0, 0), pair.section('=', 1, 1));
    }
    return map;
}

QString makeHeartBeatMsg(qint64 counter)
{
    return kHeartBeat + QString("=%1\n").arg(counter);
}

std::optional<int> heartBeatCounter(const QString& text)
{
    if (!text.startsWith(kHeartBeat))
        return {};
    return text.section('=', 1, 1).toInt();
}

QString makeSocketName(quint32 hostWindow)
{
    return QString("%1~%2").arg(QString::number(hostWindow), QUuid::createUuid().toString());
}

bool isSocketName(const QString& name)
{
    static const QRegularExpression form(R"(\A[0-9]{1,10}~\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\}\z)");
    return form.match(name).hasMatch();
}

void writeModalLog(const QString& text)
{
    KxLoggerLite::writeInfo("KxWindowModal", text);
}

bool isModalWindowLogEnabled()
{
    static const bool enabled = narvbox::settings::modalWindowLog.value() == "true";
    return enabled;
}

} // namespace modal
