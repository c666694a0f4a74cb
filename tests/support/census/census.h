#pragma once

// The census: what a person sees of a window, checked one way for every window.
//
// Each check is one function that returns what it found wrong, a line a fault, and nothing when all is well:
//
//     const QString id = ...;                          // the window manager's id, e.g. test::theWindowNamed(...)
//     QStringList faults = test::census::nothingToSee(id, headHeight);
//     faults += test::census::headFaults(id, test::census::Head::Drawn);
//     faults += test::census::placementFaults(id, assistantId);
//     faults += test::census::edgeFaults(id);          // only meaningful without a compositor
//     QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
//
// A window of this process also takes its widget: nothingToSee(widget) finds the content that is hidden or of no
// size, cutTexts(widget) the labels, buttons, fields and menu items whose text is cut, keyFaults(widget) what the
// keyboard misses. A page, in this process or another one, takes its driver: cutTexts(page). The screen is judged
// by the X server's picture and the window manager's properties, never by the widgets' own view.

#include <QPointer>
#include <QRect>
#include <QStringList>

class QWidget;

namespace test {

class PageDriver;

namespace census {

/// Who draws a window's head, with its title and close button.
enum class Head {
    /// The window is frameless and draws its own: the window manager must add no title bar.
    Drawn,
    /// The window manager's title bar: the window must draw no head of its own.
    WindowManager,
    /// None: a pop-up, such as a menu or a panel, that shows over a window of its own and is in no list of windows.
    /// The window manager gives it no title bar, and it needs no title; one that it has names the product one way.
    None,
};

/// (1) Nothing to see. The part of the window \a window below its head, \a headHeight pixels of the screen, is one
/// colour but for a few pixels on the screen. Waits a while for something to come before it says so.
QStringList nothingToSee(const QString& window, int headHeight);
/// The same for a window whose body is \a page, which must be in sight, filling most of it.
QStringList nothingToSee(const QString& window, int headHeight, PageDriver& page);
/// The same for a window of this process, and also its content: a widget below \a window that holds what the window
/// is for (a web view, or the one child of the window's body) and that is hidden or of no size.
QStringList nothingToSee(QWidget* window, int headHeight);

/// (2) Two heads or two names. With Head::Drawn the window manager gives \a window no title bar; with
/// Head::WindowManager it must. The window's title is there, and names the product one way: as "Narvbox", never by
/// the suite's name or an untranslated source text.
QStringList headFaults(const QString& window, Head head);
/// The same for a window whose body is \a page, which must be in sight, filling most of it.
QStringList nothingToSee(const QString& window, int headHeight, PageDriver& page);
/// The same for a window of this process; with Head::WindowManager it also draws no head of its own.
QStringList headFaults(QWidget* window, Head head);
/// The title's part of headFaults(), for a title that is not a window's, such as a page's.
QStringList titleFaults(const QString& title);

/// (3) A cut text. A label, button, field's hint or menu item below \a window whose text does not fit its room, or
/// is elided without the whole text in its tooltip.
QStringList cutTexts(QWidget* window);
/// The same of a page: an element whose text overflows the box that clips it, is elided without the whole text in
/// its title, or runs under a control beside it.
QStringList cutTexts(PageDriver& page);

/// (4) The keyboard, for a window of this process that is shown and active: keyboardFaults(), and with
/// \a closable, Esc closes it. Esc is pressed last, and may close the window.
QStringList keyFaults(QWidget* window, bool closable);
/// The same for a window of any program, by what the screen shows: each of the first presses of Tab changes what the
/// window shows (the focus moves where it can be seen), and with \a closable, Esc closes it.
QStringList keyFaults(const QString& window, bool closable);
/// Whether Return, pressed in \a window, does what its default button does: \a pressed tells whether it happened.
QStringList defaultButtonFaults(const QString& window, const std::function<bool()>& pressed);

/// (5) Placement. The window \a window lies inside the screen's work area (_NET_WORKAREA), and no part of it lies
/// under \a onTop, a window that stays above the others, such as the compact assistant: a window that lies over it,
/// as a dialog that belongs to it does, is not covered.
QStringList placementFaults(const QString& window, const QString& onTop = {});

/// (6) An edge. The window \a window shows where it ends over a window of its own colour: along each side, its
/// outermost pixels, or those a little way in past a margin that shows what lies behind, differ from that colour.
/// Meant for a screen without a compositor, where no shadow helps.
QStringList edgeFaults(const QString& window);

/// The window manager's id of a window of this process.
QString idOf(const QWidget* window);
/// Whether the window \a window is mapped and so in sight, unless another covers it.
bool inSight(const QString& window);

} // namespace census
} // namespace test
