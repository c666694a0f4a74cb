#include "platform/runtime/translators.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace qzr {
namespace {

QStringList languageFolders()
{
    QStringList folders;
    for (QString language : QLocale().uiLanguages())
        folders << language.replace('-', '_') << language.section('_', 0, 0);
    return folders << "default";
}

std::unique_ptr<QTranslator> loadTranslator(const QDir& folder, const QString& name)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString& language : languageFolders()) {
        const QString path = folder.filePath(language + '/' + name + ".qm");
        if (QFile::exists(path) && translator->load(path))
            return translator;
    }
    return nullptr;
}

} // namespace

KAppTranslators::KAppTranslators() = default;
KAppTranslators::~KAppTranslators() = default;

bool KAppTranslators::installTranslation(const QString& folder, const QStringList& names, const QString& owner)
{
    auto& translators = m_installed[{QDir::cleanPath(folder), owner}];
    translators.clear();
    for (const QString& name : names) {
        if (auto translator = loadTranslator(folder, name)) {
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
    return std::ssize(translators) == names.size();
}

void KAppTranslators::uninstallTranslation(const QString& folder, const QString& owner)
{
    // A translator leaves the application as it is destroyed.
    m_installed.erase({QDir::cleanPath(folder), owner});
}

QString kCachedTr(const char* context, const char* sourceText)
{
    return QCoreApplication::translate(context, sourceText);
}

} // namespace qzr
