/*
 * Keeps the recent search texts in one object, stored as a property of the application and owned
 * by it. records() reads the saved list on first use and addRecord() goes through it, so new texts
 * join the saved ones. The list is written back when the application is about to quit.
 */
#include "features/search/search_records.h"

#include "core/settings/search_settings.h"

#include <QCoreApplication>

namespace {

constexpr char kInstanceProperty[] = "__NarvBoxMiniSearchHelper__";

} // namespace

NarvBoxMiniSearchRecordHelper::NarvBoxMiniSearchRecordHelper(QObject* parent)
    : QObject(parent)
{
}

NarvBoxMiniSearchRecordHelper* NarvBoxMiniSearchRecordHelper::instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // Other code of the process that reads the property meets the same store.
    if (auto* store =
            qobject_cast<NarvBoxMiniSearchRecordHelper*>(application->property(kInstanceProperty).value<QObject*>()))
        return store;
    auto* store = new NarvBoxMiniSearchRecordHelper(application);
    application->setProperty(kInstanceProperty, QVariant::fromValue<QObject*>(store));
    connect(application, &QCoreApplication::aboutToQuit, store, &NarvBoxMiniSearchRecordHelper::onAppAboutToQuit);
    return store;
}

QStringList NarvBoxMiniSearchRecordHelper::records()
{
    if (!m_loaded) {
        m_loaded = true;
        m_records.clear();
        // The cut comes before the duplicate check: 15 texts with one repeated load as 14.
        for (const QString& record : narvbox::readSearchRecords().mid(0, maxRecordCount())) {
            if (!m_records.contains(record))
                m_records << record;
        }
    }
    return m_records;
}

void NarvBoxMiniSearchRecordHelper::addRecord(const QString& text)
{
    // Loads before changing the list, as a later first load would clear the new text.
    records();
    m_records.removeOne(text);
    m_records.prepend(text);
}

void NarvBoxMiniSearchRecordHelper::onAppAboutToQuit()
{
    // Saving what was never loaded would empty the store.
    if (m_loaded)
        narvbox::writeSearchRecords(m_records, maxRecordCount());
}
