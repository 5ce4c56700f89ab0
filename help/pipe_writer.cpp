#include "help/pipe_writer.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace help {
namespace {

// Writes `data` in one piece without being killed by SIGPIPE if the reader
// has just gone: the signal is held for this thread and any that the write
// raised is taken back before it is let through again.
bool WriteWhole(int fd, const std::string &data)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    ssize_t written = -1;
    do {
        written = write(fd, data.data(), data.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0 && errno == EPIPE && !alreadyPending) {
        const timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == static_cast<ssize_t>(data.size());
}

} // namespace

PipeWriter::PipeWriter(PipeWriter &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PipeWriter &PipeWriter::operator=(PipeWriter &&other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool PipeWriter::WriteLine(const std::string &line)
{
    if (fd_ < 0) {
        return false;
    }
    // With no reader left the pipe reports an error. A full pipe means the
    // reader no longer reads.
    pollfd state{fd_, POLLOUT, 0};
    if (poll(&state, 1, 0) != 1 || (state.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ||
        (state.revents & POLLOUT) == 0) {
        return false;
    }
    return WriteWhole(fd_, line + '\n');
}

void PipeWriter::Close()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

} // namespace help
