#pragma once

#include <functional>

class QWidget;

// The main window's questions before it does something that the person did not ask for in so many words. Each returns
// at once, and its work runs only after the person has agreed. One question of a kind is open at a time: asked again
// while it is open, it comes to the front, and the new work takes the place of the one before.
namespace narvbox {

/// Whether desktop sync should be turned on, for a command line that asks for it: any program of the person's may start
/// Narvbox with one.
void askToTurnOnDesktopSync(QWidget* parent, std::function<void()> turnOn);

/// Whether to sign in, for the shared folders, which need the account.
void askToSignInForSharedFolders(QWidget* parent, std::function<void()> signIn);

} // namespace narvbox
