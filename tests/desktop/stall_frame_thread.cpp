// Preloaded into a program on Wayland: stalls Qt's frame thread inside each
// frame callback, at the two places where Qt 6.4 lets the window's teardown
// race it (gnome_session.sh frame-race): before the callback is destroyed,
// and after the frame is handed to the window's thread, with the window's
// frame lock held. STALL_US microseconds each; other threads are not slowed.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

struct wl_proxy;

namespace {

thread_local bool g_inFrameCallback = false;

void Stall()
{
    if (const char *us = std::getenv("STALL_US")) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::atoi(us)));
    }
}

bool OffMainThread()
{
    return syscall(SYS_gettid) != getpid();
}

template <typename Function> Function Next(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

// The frame thread destroys the callback whose "done" it dispatches; nothing
// else off the main thread destroys a proxy here.
extern "C" __attribute__((visibility("default"))) void wl_proxy_destroy(wl_proxy *proxy)
{
    using Destroy = void (*)(wl_proxy *);
    static const auto real =
        Next<Destroy>(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD), "wl_proxy_destroy");
    if (OffMainThread()) {
        Stall();
        g_inFrameCallback = true;
    }
    real(proxy);
}

// QMetaObject::invokeMethodImpl(QObject *, QtPrivate::QSlotObjectBase *,
// Qt::ConnectionType, void *), by its linker name: the callback queues the
// rest of its work to the window's thread, then wakes whoever waits on the
// window's frame lock.
#define VELKAR_INVOKE_METHOD                                                                                           \
    "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv"
extern "C" __attribute__((visibility("default"))) bool InvokeMethod(void *object, void *slot, int type,
                                                                    void *ret) __asm__(VELKAR_INVOKE_METHOD);
extern "C" bool InvokeMethod(void *object, void *slot, int type, void *ret)
{
    using Invoke = bool (*)(void *, void *, int, void *);
    static const auto real = Next<Invoke>(RTLD_NEXT, VELKAR_INVOKE_METHOD);
    const bool result = real(object, slot, type, ret);
    if (g_inFrameCallback) {
        g_inFrameCallback = false;
        Stall();
    }
    return result;
}
