#pragma once

#include <QHash>
#include <QIcon>

class QFileInfo;

/// Sorts files into kinds ("pdf", "pic", "folder", "other" and so on) and gives each kind its icon.
class KFileIconProvider
{
public:
    static KFileIconProvider* instance();

    /// In any letter case and without the dot. Empty for a suffix of no known kind.
    static QString kindOfSuffix(const QString& suffix);
    /// The name of a kind's icon in the skin.
    static QString iconName(const QString& kind);

    /// Reads an icon theme: <kind>.svg or <kind>.png in \a folder replaces the skin's icon. Empty means no theme.
    void initIconItems(const QString& folder);

    QIcon iconOfKind(const QString& kind) const;
    /// By the suffix or else its MIME type; the file is never opened.
    QIcon icon(const QFileInfo& file);

private:
    QHash<QString, QIcon> m_themeIcons;
    QHash<QString, QString> m_mimeKinds;
};
