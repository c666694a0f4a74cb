#pragma once

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QTranslator;

namespace qzr {

/// The translations that modules have installed in the application. GUI thread only.
class KAppTranslators
{
public:
    KAppTranslators();
    ~KAppTranslators();

    /// Loads <folder>/<language>/<name>.qm for each of \a names, in the first of the user's languages that has it, else
    /// in "default". \a owner tells apart several users of one folder. False when a file is missing.
    bool installTranslation(const QString& folder, const QStringList& names, const QString& owner = {});
    void uninstallTranslation(const QString& folder, const QString& owner = {});

private:
    std::map<std::pair<QString, QString>, std::vector<std::unique_ptr<QTranslator>>> m_installed;
};

/// The name of Narvbox's own translation, which lies in the "mui" folder of its module and which each of its programs
/// loads, so that what one names another names alike.
inline constexpr char kNarvboxTranslation[] = "narvbox";

/// The translation of a text that is not known at compile time.
QString kCachedTr(const char* context, const char* sourceText);

} // namespace qzr
