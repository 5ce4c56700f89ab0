#include "help/followed_process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace help {

bool FollowedProcess::Follow(std::int64_t pid)
{
    Forget();
    // (The call itself: glibc 2.36 declares its wrapper without C linkage.)
    fd_ = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    return fd_ >= 0;
}

bool FollowedProcess::Runs() const
{
    if (fd_ < 0) {
        return false;
    }
    // The process's descriptor turns readable when it ends.
    pollfd state{fd_, POLLIN, 0};
    return poll(&state, 1, 0) == 0;
}

void FollowedProcess::Forget()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

} // namespace help
