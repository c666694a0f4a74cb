#include "features/home/recapps/rec_app_table.h"

#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_file_type.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString kResource = QStringLiteral(":/recapplist_narvbox.json");

// The two applications that suit only some files of their type.
const QString kThesisCheckApp = QStringLiteral("narvbox-thesis-check");
const QString kTranslationApp = QStringLiteral("narvbox-document-translation");

/// A thesis, a paper or a report of a course or a project, by its name.
bool isThesisLike(const QString& fileName)
{
    static const QRegularExpression words("论文|课题设计|课程设计|设计报告|毕业|开题报告|thesis|paper|dissertation");
    return words.match(fileName).hasMatch();
}

/// A name that is mostly of Latin letters, which the translation takes for a document in a foreign language.
bool isLatinName(const QString& fileName)
{
    static const QRegularExpression letters("[a-zA-Z]+");
    const qsizetype dot = fileName.lastIndexOf('.');
    QString base = dot < 0 ? fileName : fileName.left(dot);
    base.remove(' ');
    if (base.isEmpty())
        return false;
    qsizetype latin = 0;
    for (auto match = letters.globalMatch(base); match.hasNext();)
        latin += match.next().capturedLength();
    return float(latin) / float(base.size()) >= 0.8f;
}

/// Moves the special applications that suit the file to the front, in their order, and drops the others.
void filterSpecialApps(QList<RecAppStruct>& apps, const QString& fileName)
{
    const bool thesisLike = isThesisLike(fileName);
    const bool latinName = isLatinName(fileName);
    qsizetype insertAt = 0;
    for (qsizetype i = 0; i < apps.size();) {
        const QString& id = apps[i].id;
        const bool thesisCheck = id.compare(kThesisCheckApp, Qt::CaseInsensitive) == 0;
        const bool translation = id.compare(kTranslationApp, Qt::CaseInsensitive) == 0;
        if (!thesisCheck && !translation) {
            ++i;
        } else if ((thesisCheck && thesisLike) || (translation && latinName)) {
            apps.move(i, insertAt++);
            ++i;
        } else {
            apps.removeAt(i);
        }
    }
}

} // namespace

void KRecAppTable::read()
{
    QFile file(kResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject table = document.object().value("app_recommend").toObject();
    if (error.error != QJsonParseError::NoError || table.isEmpty())
        return;
    for (auto type = table.begin(); type != table.end(); ++type) {
        QList<RecAppStruct> list;
        for (const QJsonValue& element : type.value().toArray()) {
            const QJsonObject app = element.toObject();
            const QJsonValue id = app.value("id");
            KAppObj* known = id.isString() ? KAppMgr::getInstance()->getApp(id.toString()) : nullptr;
            if (!known)
                continue;
            const QJsonValue needFile = app.value("needFile");
            list << RecAppStruct{id.toString(), known->property("name").toString(),
                                 needFile.isBool() ? needFile.toBool() : true};
        }
        m_apps.insert(type.key(), list);
    }
}

QList<RecAppStruct> KRecAppTable::appsFor(const QString& fileName) const
{
    const QString type = recapps::fileType(fileName);
    QList<RecAppStruct> apps = m_apps.value(type);
    if (type == "narv" || type == "pdf")
        filterSpecialApps(apps, fileName);
    return apps;
}
