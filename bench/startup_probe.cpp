// Starts a program on an X display and measures the time until its first
// top-level window is mapped, and its peak resident memory by then.
// Usage: startup_probe <settle-ms> <program> [args...]
// Prints: "<milliseconds> <peak KiB> <CPU ms by mapping> <CPU ms in all>": the
// CPU time (user + system, all threads) when the window was mapped, and that
// of the whole run, settle included, from the kernel's accounting.
#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <poll.h>
#include <string>

namespace {

// CPU time of every thread of `pid` so far, in ms, from the scheduler's
// nanosecond counters (rusage is only for a child that has ended).
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *folder = opendir(tasks.c_str());
    if (folder == nullptr) {
        return -1;
    }
    double total = 0;
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string name = tasks + "/" + entry->d_name + "/schedstat";
        if (std::FILE *file = std::fopen(name.c_str(), "r")) {
            unsigned long long ns = 0;
            if (std::fscanf(file, "%llu", &ns) == 1) {
                total += static_cast<double>(ns) / 1e6;
            }
            std::fclose(file);
        }
    }
    closedir(folder);
    return total;
}

} // namespace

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
    double cpuAtMap = -1;
    const int fd = ConnectionNumber(display);
    while (mappedMs < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                cpuAtMap = CpuMs(child);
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
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    std::printf("%.1f %ld %.1f %.1f\n", mappedMs, usage.ru_maxrss, cpuAtMap, ms(usage.ru_utime) + ms(usage.ru_stime));
    XCloseDisplay(display);
    return 0;
}
