#pragma once

class QWidget;

namespace platform {

// On Wayland, Qt 6.4's plugin takes each window's frame callbacks on a thread
// of its own, and both that thread (callbackListener) and the window's
// teardown (QWaylandWindow::reset, which closing a top-level window runs)
// destroy the pending callback without a lock. A window closed while the
// callback of its last frame is being delivered is destroyed under that
// thread: the program aborts in libwayland ("wl_proxy_unref: Assertion
// 'proxy->refcount > 0' failed"), or first in the destroyed window's wait
// condition ("QWaitCondition::wakeAll(): mutex lock failure"). Upstream fixed
// it late in 2022 (qtwayland change 445585, from the public report of that
// assertion); Debian's 6.4.2 has no such patch, and its source destroys the
// callback unlocked in both places.
//
// So on Wayland `window` (a top-level widget) closes only once its last frame
// is delivered: every close of it (a button of a dialog, close(), the
// compositor's) is held, with painting stopped, until Qt delivers an update
// request, which its plugin holds back while a frame callback is pending, and
// then until the frame thread has let go of the window's frame lock. That is
// a frame at most on a desktop that draws the window, a second if it draws
// none. Elsewhere nothing changes.
void CloseAfterLastFrame(QWidget *window);

} // namespace platform
