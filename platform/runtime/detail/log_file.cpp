#include "platform/runtime/detail/log_file.h"

#include "platform/os/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

using namespace std::chrono_literals;

namespace qzr::detail {
namespace {

constexpr qint64 kFileLimit = 1024 * 1024;
constexpr int kBufferLimit = 64 * 1024;

struct Secrets
{
    const QString names = "narv_sid|session_?id|cert_token";
    const QRegularExpression name{"^(" + names + ")$", QRegularExpression::CaseInsensitiveOption};
    const QRegularExpression assignment{"((?:" + names + R"()[\\"]*\s*[=:][\s\\"]*)[^\s\\"&;,]+)",
                                        QRegularExpression::CaseInsensitiveOption};
    QMutex mutex;
    QStringList known;
};

Secrets& secrets()
{
    static auto* const instance = new Secrets;
    return *instance;
}

} // namespace

LogFile::LogFile(const QString& name)
    : m_path(os::paths::stateDir() + '/' + name)
    , m_deferred(250ms, [this] { flush(); })
{
}

void LogFile::append(const QByteArray& line)
{
    const QMutexLocker lock(&m_mutex);
    m_buffer += line + '\n';
    if (m_buffer.size() >= kBufferLimit)
        writeBuffer();
    else
        m_deferred.request();
}

QString LogFile::flush()
{
    const QMutexLocker lock(&m_mutex);
    writeBuffer();
    return m_path;
}

void LogFile::writeBuffer()
{
    if (m_buffer.isEmpty())
        return;
    if (QFileInfo(m_path).size() + m_buffer.size() > kFileLimit)
        std::rename(QFile::encodeName(m_path), QFile::encodeName(m_path + ".1"));
    QFile file(m_path);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered))
        file.write(m_buffer);
    m_buffer.clear();
}

void addSecret(const QString& secret)
{
    const QMutexLocker lock(&secrets().mutex);
    if (!secret.isEmpty() && !secrets().known.contains(secret))
        secrets().known.append(secret);
}

QString withoutSecrets(QString text)
{
    const QMutexLocker lock(&secrets().mutex);
    for (const QString& secret : qAsConst(secrets().known))
        text.replace(secret, kMask);
    return text.replace(secrets().assignment, "\\1" + kMask);
}

bool namesSecret(const QString& name)
{
    return secrets().name.match(name).hasMatch();
}

} // namespace qzr::detail
