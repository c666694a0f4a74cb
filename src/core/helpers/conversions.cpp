#include "core/helpers/conversions.h"

#include <QUrl>

namespace narvbox::NarvBoxHelper {

QString stdStringToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toUtf8StdString(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString percentEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString toBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString fromBase64(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

QDateTime fileTimeToDateTime(qint64 fileTime)
{
    constexpr qint64 kTicksPerSecond = 10'000'000;
    constexpr qint64 kSecondsFrom1601To1970 = 11'644'473'600;
    return QDateTime::fromSecsSinceEpoch(static_cast<quint32>(fileTime / kTicksPerSecond - kSecondsFrom1601To1970));
}

QString fileTimeToString(qint64 fileTime, const QString& format)
{
    return fileTimeToDateTime(fileTime).toString(format);
}

} // namespace narvbox::NarvBoxHelper
