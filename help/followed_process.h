#pragma once

#include <cstdint>

namespace help {

// Another process, followed by a descriptor of its own (a pidfd), which stays
// with that one process however its id is used again and tells when it ends,
// whoever its parent is.
class FollowedProcess {
public:
    FollowedProcess() = default;
    ~FollowedProcess() { Forget(); }
    FollowedProcess(const FollowedProcess &) = delete;
    FollowedProcess &operator=(const FollowedProcess &) = delete;

    // Follows process `pid` from now on, forgetting any before. False when it
    // cannot be followed: it has gone already.
    bool Follow(std::int64_t pid);
    // Whether the process followed still runs; false when none is.
    bool Runs() const;
    void Forget();

private:
    int fd_ = -1;
};

} // namespace help
