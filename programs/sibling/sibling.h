#pragma once

/// A stand-in for another module of the suite: asks for shared windows as its command line and standard input say,
/// and prints what becomes of them. Runs the application's event loop until told to quit; see --help.
int runSibling();
