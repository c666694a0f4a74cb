#include "platform/runtime/settings.h"

#include <QEvent>

namespace qzr {

RegistrySettings::RegistrySettings(const RegistryKey& key)
    : QSettings(key.syncedFile(), QSettings::IniFormat)
    , m_key(key)
{
    if (!key.group().isEmpty())
        beginGroup(key.group());
}

// Before QSettings writes, the store gets its chance to set a damaged file aside.
RegistrySettings::~RegistrySettings()
{
    m_key.syncedFile();
}

void RegistrySettings::change(const QString& key, const QVariant& value)
{
    // The file gives back text, which QVariant compares with the text of the value.
    if (!contains(key) || QSettings::value(key) != value)
        setValue(key, value);
}

bool RegistrySettings::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        m_key.syncedFile();
    return QSettings::event(event);
}

KVIREDerizSettings::KVIREDerizSettings()
    : RegistrySettings(RegistryKey::cloud())
{
}

KPluginsSettings::KPluginsSettings()
    : RegistrySettings(RegistryKey::plugins())
{
}

KCommonSettings::KCommonSettings()
    : RegistrySettings(RegistryKey::common())
{
}

KPDFCommonSettings::KPDFCommonSettings()
    : RegistrySettings(RegistryKey::pdfCommon())
{
}

} // namespace qzr
