// Whole-process runs of two commands, interleaved so that both meet the
// same load: the time from spawning to the end of each run.
// Usage: process_runs <runs> <floor-program> [args...] -- <program> [args...]
// Prints the median of each in milliseconds and their ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Milliseconds for one run with its output thrown away; negative on failure.
double TimeOne(char *const argv[])
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0 && waitpid(pid, &status, 0) == pid;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int split = 3;
    while (split < argc && std::strcmp(argv[split], "--") != 0) {
        ++split;
    }
    if (split + 1 >= argc) {
        std::fprintf(stderr, "usage: %s <runs> <floor-program> [args...] -- <program> [args...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<char *> floorArgv(argv + 2, argv + split);
    floorArgv.push_back(nullptr);
    char **programArgv = argv + split + 1;

    // Warm the caches once, then alternate.
    if (TimeOne(floorArgv.data()) < 0 || TimeOne(programArgv) < 0) {
        std::fprintf(stderr, "a command failed\n");
        return 1;
    }
    std::vector<double> floorTimes;
    std::vector<double> programTimes;
    for (int i = 0; i < runs; ++i) {
        const double floorMs = TimeOne(floorArgv.data());
        const double programMs = TimeOne(programArgv);
        if (floorMs < 0 || programMs < 0) {
            std::fprintf(stderr, "a command failed in run %d\n", i + 1);
            return 1;
        }
        floorTimes.push_back(floorMs);
        programTimes.push_back(programMs);
    }
    const double floorMedian = Median(floorTimes);
    const double programMedian = Median(programTimes);
    std::printf("runs each: %d\n", runs);
    std::printf("whole run (median ms): program %.3f, floor %.3f, ratio %.2f\n", programMedian, floorMedian,
                programMedian / floorMedian);
    return 0;
}
