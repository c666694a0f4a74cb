#pragma once

#include <QJsonObject>
#include <QStringList>

/// The categories that the message page shows, as the cloud service configures them: the object that the page reads,
/// {"configs": [...], "removeCategories": [...]}, and the two kinds of category. Newer categories have names; the
/// older, numbered ones are listed page by page.
struct MessageConfig
{
    QJsonObject object;
    QStringList newCategories;
    QStringList oldCategories;

    /// Without either kind, nothing is configured and every message is filtered away.
    bool isEmpty() const { return newCategories.isEmpty() && oldCategories.isEmpty(); }
    bool isConfigured(const QString& category) const
    {
        return newCategories.contains(category) || oldCategories.contains(category);
    }

    /// Reads the settings.
    static MessageConfig read();
};

/// The categories that a filtered product shows.
bool isCategoryOfFilteredProduct(const QString& category);
