#pragma once

class QObject;

namespace platform {

// While a screen reader listens, Qt's accessibility bridge holds each key
// event until the accessibility registry has asked the reader about it, then
// hands a copy back to the window it was for. A copy whose window is gone by
// then, or that is still held when the program ends, is never freed: qtbase
// 6.4.2, src/gui/accessible/linux/qspiapplicationadaptor.cpp:186, posts the
// copy only `if (event.first)` and has no `else delete`, nor has its error
// path (line 196); the bridge frees no copy still queued at exit. So a window
// goes only once the registry has answered a question of ours, asked after
// its keys: it answers in the order it is asked, on Qt's own connection
// "a11y". Without an accessibility bus nothing waits.
//
// Why not a LeakSanitizer suppression: one pattern is matched against any
// single frame, never two together, and the copy's stack names nothing of the
// bridge. With the frame-pointer unwinder (Qt is built without frame
// pointers) it stops at once:
//     #0 operator new(unsigned long)
//     #1 (/lib/x86_64-linux-gnu/libQt6Gui.so.6+0x436349)   copyKeyEvent, inlined
// and with the full unwinder it goes on:
//     #2 QCoreApplicationPrivate::sendThroughApplicationEventFilters(QObject*, QEvent*)
//     #3 QApplicationPrivate::notify_helper(QObject*, QEvent*)
//     #4 QCoreApplication::notifyInternal2(QObject*, QEvent*)
//     #5 QGuiApplicationPrivate::processKeyEvent(QWindowSystemInterfacePrivate::KeyEvent*)
// The bridge's symbols are not exported. "libQt6Gui.so" would hide every
// object that QtGui allocates itself, and
// "sendThroughApplicationEventFilters" whatever any application-wide filter
// allocates; neither is the bridge's copy alone.

// Deletes `object` (a window that is closed) now, or, while keys may be held
// for it, from the event loop once they are back.
void DeleteAfterHeldKeys(QObject *object);

// Before the program's windows go at exit: blocks until every held key is
// back, or the bridge has given up on it. The copies stay queued for their
// windows, which drop them as they go.
void ReturnHeldKeys();

} // namespace platform
