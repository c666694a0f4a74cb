/*
 * Keeps the mini search window's records as numbered values in one settings group: reading sorts
 * them by number, writing clears the group and numbers the list anew from 1.
 */
#include "core/settings/search_settings.h"

#include "core/settings/narvbox_settings.h"

#include <algorithm>

namespace narvbox {
namespace {

constexpr char kRecordGroup[] = "Mini Application Settings/searchRecord";

} // namespace

const Setting<QStringList> localSearchRoots(Store::Addon, "LocalSearch/roots");

QStringList readSearchRecords()
{
    NarvBoxSettings settings;
    settings.beginGroup(kRecordGroup);
    QStringList names = settings.childKeys();
    // Keys that are not whole numbers, such as "abc", are no records.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) {
                                   bool number = false;
                                   name.toInt(&number);
                                   return !number;
                               }),
                names.end());
    // Sorted as text, "10" would come before "2".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QStringList records;
    for (const QString& name : names)
        records << settings.value(name).toString();
    return records;
}

void writeSearchRecords(const QStringList& records, int limit)
{
    NarvBoxSettings settings;
    settings.beginGroup(kRecordGroup);
    // Clearing first keeps old records from outliving a shorter list: 3 written over 5 would leave
    // "4" and "5" behind.
    settings.remove({});
    for (int i = 0; i < std::min<int>(limit, records.size()); ++i)
        settings.setValue(QString::number(i + 1), records[i]);
}

} // namespace narvbox
