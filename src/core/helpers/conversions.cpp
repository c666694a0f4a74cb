#include "core/helpers/conversions.h"

namespace narvbox::NarvBoxHelper {

QString stdStringToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string toUtf8StdString(const QString& text)
{
    return text.toUtf8().toStdString();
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
