/*
 * Decides which names are allowed, makes names that are free, and takes paths apart. checkName()
 * throws Failure for a refused name and shares its length limit with freeName(), which shortens a
 * name instead. The path functions work on the text alone and never look at the disk.
 */
#include "programs/service/store/names.h"

#include "programs/service/failure.h"

#include <QObject>

#include <climits>

namespace service {
namespace {

const QLatin1String kStagingPrefix(".narvbox-part-");

bool isTooLong(const QString& name)
{
    // A character of UTF-16 takes three bytes of UTF-8 at most, and a pair of them four: most names need no count.
    constexpr qsizetype kMostBytesOfACharacter = 3;
    // With a NAME_MAX of 255, names of up to 85 characters pass without being converted.
    return name.size() * kMostBytesOfACharacter > NAME_MAX && name.toUtf8().size() > NAME_MAX;
}

} // namespace

void checkName(const QString& name)
{
    const auto isRefused = [](QChar c) { return c == '/' || c.category() == QChar::Other_Control; };
    if (name.trimmed().isEmpty())
        throw Failure{ErrorCode::InvalidName, QObject::tr("The name is empty.")};
    if (std::any_of(name.begin(), name.end(), isRefused))
        throw Failure{ErrorCode::InvalidName, QObject::tr("A name cannot contain “/” or control characters.")};
    if (name == "." || name == ".." || isOwnFile(name))
        throw Failure{ErrorCode::InvalidName, QObject::tr("The name “%1” is reserved.").arg(name)};
    if (isTooLong(name))
        throw Failure{ErrorCode::InvalidName, QObject::tr("The name is too long.")};
}

bool isOwnFile(const QString& name)
{
    return name == QLatin1String("kdcsdkbak.ini") || name.startsWith(kStagingPrefix);
}

QString stagingName(qint64 taskId)
{
    return kStagingPrefix + QString::number(taskId);
}

QString freeName(const QString& name, const std::function<bool(const QString&)>& isTaken)
{
    // A dot at the start begins no suffix: ".env" becomes ".env (2)", while "a.txt" becomes "a
    // (2).txt".
    const int dot = name.lastIndexOf('.');
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = name.mid(stem.size());
    QString candidate = name;
    for (int number = 2; isTaken(candidate); ++number) {
        const QString ending = QStringLiteral(" (%1)").arg(number) + suffix;
        // Only the stem is shortened, so number and suffix stay whole; a surrogate pair goes
        // together, or half a character would remain.
        while (!stem.isEmpty() && isTooLong(stem + ending))
            stem.chop(stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
        candidate = stem + ending;
    }
    return candidate;
}

QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf('/'));
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool liesBelow(const QString& path, const QString& folder)
{
    // Without the test for the slash, "/ab" would count as below "/a". A folder is not below
    // itself.
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == '/';
}

} // namespace service
