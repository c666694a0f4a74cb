/*
 * Keeps the arguments as UTF-8 in one list and points an argv at them.
 */
#include "platform/runtime/app_arguments.h"

#include "platform/os/programs.h"

namespace qzr {

KAppArguments::KAppArguments()
    : KAppArguments(os::processArguments())
{
}

KAppArguments::KAppArguments(const QStringList& arguments)
    : m_count(arguments.size())
{
    for (const QString& argument : arguments)
        m_arguments.append(argument.toUtf8());
    // Runs once the list is complete: appending later could move the texts that the pointers lead
    // to.
    for (QByteArray& argument : m_arguments)
        m_pointers.push_back(argument.data());
    // argv ends with a null pointer, which argc does not count.
    m_pointers.push_back(nullptr);
}

} // namespace qzr
