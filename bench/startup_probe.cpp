// Starts a program on an X display and measures the time until its first
// top-level window is mapped, and its peak resident memory by then.
// Usage: startup_probe <settle-ms> <program> [args...]
// Prints: "<milliseconds> <peak KiB>".
#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <settle-ms> <program> [args...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mappedMs = -1;
    const int fd = ConnectionNumber(display);
    while (mappedMs < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        if (mappedMs >= 0) {
            break;
        }
        pollfd waitFor{fd, POLLIN, 0};
        if (poll(&waitFor, 1, 20000) <= 0) {
            std::fprintf(stderr, "no window within 20 s\n");
            kill(child, SIGKILL);
            return 1;
        }
    }
    usleep(static_cast<useconds_t>(std::atoi(argv[1])) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%.1f %ld\n", mappedMs, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
