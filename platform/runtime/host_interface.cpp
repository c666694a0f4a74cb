#include "platform/runtime/host_interface.h"

#include <algorithm>

#include <dlfcn.h>

KMemBufferImpl::KMemBufferImpl(const QString& text)
{
    if (!text.isEmpty())
        setText(text);
}

bool KMemBufferImpl::resize(std::uint32_t bytes)
{
    const std::uint32_t units = bytes / 2;
    m_data = units ? std::make_unique<char16_t[]>(units) : nullptr;
    m_size = bytes;
    return true;
}

QString KMemBufferImpl::text() const
{
    const std::uint32_t units = m_size / 2;
    if (!m_data || units == 0)
        return {};
    const char16_t* end = std::find(m_data.get(), m_data.get() + units, u'\0');
    return QString::fromUtf16(m_data.get(), int(end - m_data.get()));
}

void KMemBufferImpl::setText(const QString& text)
{
    resize(std::uint32_t(text.size() + 1) * 2);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), m_data.get());
}

namespace qzr {

GetHostInterfaceFunction hostInterfaceExport()
{
    // The program itself, not the libraries that it has loaded.
    void* program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!program)
        return nullptr;
    void* symbol = ::dlsym(program, "GetHostInterface");
    ::dlclose(program);
    return reinterpret_cast<GetHostInterfaceFunction>(symbol);
}

} // namespace qzr
