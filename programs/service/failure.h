#pragma once

#include "schema/task_codes.h"

#include <QString>

#include <cerrno>

namespace service {

/// Thrown when something cannot be done. It ends as a failed reply or a failed task, and undoes the open transaction.
struct Failure
{
    ErrorCode code = ErrorCode::Failed;
    /// A sentence for the person.
    QString message;

    /// What the system said about the file or folder at \a path.
    static Failure ofFile(const QString& path, int error = errno);
    /// What the system said when files were to be made durable.
    static Failure notSynced(int error = errno);
    static Failure diskFull();
    static Failure nameTaken(const QString& name);
    static Failure conflict(const QString& path);
};

void logFailure(const Failure& failure);

/// Makes a slot of a member function that may throw: a Failure must not pass through Qt, and nobody is there to tell.
template <typename Object, typename... Arguments>
auto guarded(Object* object, void (Object::*function)(Arguments...))
{
    return [object, function](Arguments... arguments) {
        try {
            (object->*function)(arguments...);
        } catch (const Failure& failure) {
            logFailure(failure);
        }
    };
}

} // namespace service
