#pragma once

class QObject;

namespace platform {

// While a screen reader listens, Qt's accessibility bridge holds each key
// event until the accessibility registry has asked the reader about it, then
// hands a copy back to the window it was for. A copy whose window is gone by
// then, or that is still held when the program ends, is never freed. So a
// window goes only once the registry has answered a question of ours, asked
// after its keys: it answers in the order it is asked. Without an
// accessibility bus nothing waits.

// Deletes `object` (a window that is closed) now, or, while keys may be held
// for it, from the event loop once they are back.
void DeleteAfterHeldKeys(QObject *object);

// Before the program's windows go at exit: blocks until every held key is
// back. The copies stay queued for their windows, which drop them as they go.
void ReturnHeldKeys();

} // namespace platform
