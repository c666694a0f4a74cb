// The precompiled headers are built with this file; see Narvbox.cmake.
