/*
 * Runs a program to its end and gives back its exit code and captured output. The child's streams
 * go to files, not pipes, so a large output cannot fill a pipe and block it while the parent
 * waits. RunProgram builds the environment and arguments, spawns the child, waits, and only then
 * reads and deletes the scratch files.
 */
#include "tests/cli/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace tests {
namespace {

// Reads the bytes unchanged and deletes the file, so a path can be taken only once.
std::string TakeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    return text;
}

// mkstemp creates the file as well as naming it. The spawn actions open it without O_CREAT, so it
// has to exist by then.
std::string ScratchFile()
{
    std::string path = "/tmp/velkar-cli-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

} // namespace

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::vector<std::string> &extraEnvironment, const std::string &outFile)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        // The "=" keeps longer names that merely begin the same way. The extra entries are added
        // after this filter, so a caller can set DISPLAY itself.
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM=")) {
            environment.emplace_back(text);
        }
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers point into argvStrings, which must not change until the spawn is done.
    std::vector<char *> argv;
    argv.reserve(argvStrings.size() + 1);
    for (std::string &arg : argvStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    envp.reserve(environment.size() + 1);
    for (std::string &entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    const std::string outPath = outFile.empty() ? ScratchFile() : outFile;
    const std::string errPath = ScratchFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // A caller's own outFile is neither read nor deleted, and run.out stays empty.
    if (outFile.empty()) {
        run.out = TakeFile(outPath);
    }
    run.err = TakeFile(errPath);
    return run;
}

} // namespace tests
