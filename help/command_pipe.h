#pragma once

#include <string>

namespace help {

// A named pipe for a program about to be started with it as its standard
// input, in a folder of its own that only this user may enter. Both ends are
// open here before the program opens its own reading end: a program that
// opens its input in blocking mode (Qt does) would wait forever on a pipe with
// no writer. Once the program holds its end, Release drops the reading end
// and the name, and TakeWriter hands over the writing end.
class CommandPipe {
public:
    // `folderPattern`: the folder's path, ending in XXXXXX (mkdtemp).
    explicit CommandPipe(std::string folderPattern);
    ~CommandPipe();
    CommandPipe(const CommandPipe &) = delete;
    CommandPipe &operator=(const CommandPipe &) = delete;

    // Whether the pipe was made, both ends open.
    bool Ready() const { return writer_ >= 0; }
    // The pipe's file name; empty once released.
    const std::string &Name() const { return name_; }

    // Drops the reading end, the name and the folder, keeping only the
    // writing end.
    void Release();
    // The writing end, for the caller to close; -1 when there is none.
    int TakeWriter();

private:
    std::string folder_;
    std::string name_;
    int reader_ = -1;
    int writer_ = -1;
};

} // namespace help
