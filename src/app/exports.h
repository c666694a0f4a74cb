#pragma once

#include <QString>

#include <cstdint>

// What the library offers the programs that load it. The export class of shared windows is in
// sharedwindows/api/export_object.h.

#define NARVBOX_EXPORT __attribute__((visibility("default")))

/// Runs Narvbox in a process of its own until it is told to end, then ends the process. When another process of this
/// user runs Narvbox already, hands \a commandLine over to it and returns 0.
extern "C" NARVBOX_EXPORT int EntryPoint(std::uintptr_t, std::uintptr_t, const wchar_t* commandLine);

/// Runs \a command in Narvbox inside the calling program, on its event loop; the first command starts Narvbox.
/// Returns 0 at once.
NARVBOX_EXPORT int execNarvBox(QString command);

NARVBOX_EXPORT QString narvboxFeatureVersion();
