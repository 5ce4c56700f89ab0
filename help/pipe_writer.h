#pragma once

#include <string>

namespace help {

// The writing end of another process's input pipe, held between lines. A
// reader that has gone, or no longer reads, is found out before writing, and
// never kills this process with SIGPIPE.
class PipeWriter {
public:
    PipeWriter() = default;
    // Takes over `fd`, a pipe's writing end opened non-blocking.
    explicit PipeWriter(int fd) : fd_(fd) {}
    ~PipeWriter() { Close(); }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;
    PipeWriter(PipeWriter &&other) noexcept;
    PipeWriter &operator=(PipeWriter &&other) noexcept;

    bool IsOpen() const { return fd_ >= 0; }
    // Writes `line` and a newline in one piece. False, and nothing written,
    // when none is open, no reader is left or the pipe is full (the reader
    // has stopped reading).
    bool WriteLine(const std::string &line);
    void Close();

private:
    int fd_ = -1;
};

} // namespace help
