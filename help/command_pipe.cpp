/*
 * Builds a FIFO in a fresh private folder step by step, stopping at the first failure; the members
 * set so far tell Release and the destructor what to undo.
 */
#include "help/command_pipe.h"

#include <cstdlib> // mkdtemp
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace help {

CommandPipe::CommandPipe(std::string folderPattern) : folder_(std::move(folderPattern))
{
    if (mkdtemp(folder_.data()) == nullptr) {
        folder_.clear();
        return;
    }
    name_ = folder_ + "/commands";
    if (mkfifo(name_.c_str(), 0600) != 0) {
        return;
    }
    // The reading end has to come first: a non-blocking open for writing fails with ENXIO while a
    // FIFO has no reader.
    reader_ = open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ >= 0) {
        writer_ = open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
}

CommandPipe::~CommandPipe()
{
    Release();
    if (writer_ >= 0) {
        close(writer_);
    }
}

void CommandPipe::Release()
{
    if (reader_ >= 0) {
        close(reader_);
        reader_ = -1;
    }
    if (!name_.empty()) {
        unlink(name_.c_str());
        name_.clear();
    }
    // rmdir takes only an empty folder, so this follows the unlink.
    if (!folder_.empty()) {
        rmdir(folder_.c_str());
        folder_.clear();
    }
}

int CommandPipe::TakeWriter()
{
    return std::exchange(writer_, -1);
}

} // namespace help
