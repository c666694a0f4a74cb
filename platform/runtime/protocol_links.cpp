#include "platform/runtime/protocol_links.h"

#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/aes.h"
#include "platform/runtime/kcc.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace qzr::links {
namespace {

constexpr int kKeyLockPatienceMs = 2000;

const QRegularExpression& suiteScheme()
{
    static const QRegularExpression scheme("\\Azyk(drel|link|app)://", QRegularExpression::CaseInsensitiveOption);
    return scheme;
}

bool readSwitch(const char* name)
{
    return qzr::kcc::flushRead(qzr::kcc::pluginPerfix + "cloudModule/" + name, true).toBool();
}

QString changeFirstSuiteLink(const QString& text, const std::function<void(QString&)>& change)
{
    QStringList words = text.split(' ');
    const auto link = std::find_if(words.begin(), words.end(), &isSuiteProtocolLink);
    if (link != words.end())
        change(*link);
    return words.join(' ');
}

QByteArray readKey(const QString& path)
{
    QFile file(path);
    const QByteArray key = file.open(QIODevice::ReadOnly) ? QByteArray::fromBase64(file.readAll()) : QByteArray();
    return key.size() == KAesEncrypt::kBlockSize ? key : QByteArray();
}

/// Made at first use, for this user's eyes only. Links are used at once, so a damaged key is simply replaced.
QByteArray localProtocolKey()
{
    const QString path = os::paths::dataDir() + "/zykdrel/ZykProtocolLocalKey";
    if (const QByteArray key = readKey(path); !key.isEmpty())
        return key;

    QLockFile lock(os::paths::runtimeFile("protocol-key.lock"));
    if (!lock.tryLock(kKeyLockPatienceMs))
        return {};
    if (const QByteArray madeMeanwhile = readKey(path); !madeMeanwhile.isEmpty())
        return madeMeanwhile;
    const QByteArray key = KAesEncrypt::generateAesKey(KAesEncrypt::kBlockSize);
    return os::saveFile(path, key.toBase64(), QFile::ReadOwner | QFile::WriteOwner) ? key : QByteArray();
}

/// What a signature of the link vouches for: the command of a launch link; the person and the window of the link that
/// asks where the cache is to go, which no launch link's command can be, since those hold no "&". Empty for a link
/// that is not signed.
QString signedPart(const QString& text)
{
    // The signature stands before a fragment, which the link may have or not.
    const QString link = text.section('#', 0, 0);
    const QString type = linkQueryValue(link, "type").toLower();
    if (type == "zyklaunch")
        return linkQueryValue(link, "cmd");
    if (type == "customcache") {
        return "type=customcache&userid=" + linkQueryValue(link, "userid")
               + "&parentid=" + linkQueryValue(link, "parentid");
    }
    return {};
}

void signLink(QString& link, qint64 expireTime)
{
    const QString command = signedPart(link);
    if (command.isEmpty())
        return;
    const QString expiry = expireTime > 0 ? QString::number(expireTime) : QString();
    QString signature;
    if (!expiry.isEmpty())
        signature += "&expire_time=" + expiry;
    const QByteArray iv = KAesEncrypt::generateAesKey(KAesEncrypt::kBlockSize);
    if (const QString token = computeLinkCertToken(command, expiry, iv); !token.isEmpty())
        signature += "&cert_token=" + token + "&cert_type=local&iv=" + iv.toBase64();
    // Readers drop a closing slash, which would else end up inside the command that was signed; a fragment stays last.
    const int parameters = link.contains('#') ? link.indexOf('#') : link.size();
    QString signedLink = link;
    signedLink.insert(parameters > 0 && link.at(parameters - 1) == '/' ? parameters - 1 : parameters, signature);
    // A link whose parameters read otherwise once the signature stands among them, such as a command that ends in
    // slashes that the reader's tidying takes for the scheme's, stays unsigned: it is refused rather than carrying a
    // signature of something else.
    if (signedPart(signedLink) == command)
        link = signedLink;
}

} // namespace

bool isSuiteProtocolLink(const QString& link)
{
    return link.contains(suiteScheme());
}

bool isCheckCertTokenEnabled()
{
    static const bool enabled = readSwitch("check_zykdrel_certtoken_enable");
    return enabled;
}

bool isAutoGenerateCertTokenEnabled()
{
    static const bool enabled = readSwitch("auto_generate_certtoken_enable");
    return enabled;
}

QString normalizeProtocolLink(const QString& link)
{
    return QString(link).replace(":////", "://").remove(suiteScheme());
}

QString linkQueryValue(const QString& link, const QString& name)
{
    if (name.isEmpty())
        return {};
    QString parameters = normalizeProtocolLink(link);
    if (parameters.endsWith('/'))
        parameters.chop(1);
    for (const QString& parameter : parameters.split('&')) {
        if (parameter.startsWith(name + '=', Qt::CaseInsensitive))
            return parameter.mid(name.size() + 1);
    }
    return {};
}

QString appendBusinessFrom(const QString& link, const QString& source)
{
    if (!isCheckCertTokenEnabled() || link.contains("business_from="))
        return link;
    return changeFirstSuiteLink(link, [&](QString& part) {
        const int end = part.endsWith('/') ? part.size() - 1 : part.size();
        part.insert(part.contains('#') ? part.indexOf('#') : end, "&business_from=" + source);
    });
}

QString computeLinkCertToken(const QString& signedCmd, const QString& expiry, const QByteArray& iv)
{
    if (signedCmd.isEmpty())
        return {};
    const QString text = expiry.isEmpty() ? signedCmd : signedCmd + '&' + expiry;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64();
    return KAesEncrypt::aesEncryptCBCMode(digest, localProtocolKey(), iv);
}

QString signProtocolLink(const QString& link, qint64 expireTime)
{
    if (!isCheckCertTokenEnabled() || link.contains("cert_token="))
        return link;
    return changeFirstSuiteLink(link, [&](QString& part) { signLink(part, expireTime); });
}

bool verifyProtocolLink(const QString& link)
{
    const QString expiry = linkQueryValue(link, "expire_time");
    if (!expiry.isEmpty() && expiry.toLongLong() < QDateTime::currentSecsSinceEpoch())
        return false;
    const QByteArray iv = QByteArray::fromBase64(linkQueryValue(link.section('#', 0, 0), "iv").toLatin1());
    const QString expected = computeLinkCertToken(signedPart(link), expiry, iv);
    return !expected.isEmpty() && expected == linkQueryValue(link, "cert_token")
           && linkQueryValue(link, "cert_type") == "local";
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

} // namespace qzr::links
