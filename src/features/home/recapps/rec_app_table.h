#pragma once

#include "uikit/menus/rec_app.h"

#include <QHash>

/// The applications recommended for each type of file, from the resource ":/recapplist_narvbox.json", less those
/// that the application registry does not know, and the choice among them for one file.
class KRecAppTable
{
public:
    /// Reads the resource, once the application registry has its applications. A missing or unreadable resource
    /// recommends nothing.
    void read();

    /// In the order of the menu: the table's applications for the file's type, where the two that suit only some
    /// files of their type come first when they suit this one and are left out otherwise.
    QList<RecAppStruct> appsFor(const QString& fileName) const;

private:
    QHash<QString, QList<RecAppStruct>> m_apps;
};
