// The whole command line, as the program answers it: the bytes are the
// arguments, split at each zero byte. For any arguments that do not ask for
// the window:
// - the exit status is 0, 1 or 2;
// - a failure writes nothing to standard output and a reason to standard
//   error;
// - a success writes its answer to standard output and nothing to standard
//   error;
// and the sanitizers see nothing.
#include "cli/answer.h"
#include "cli/command_line.h"
#include "tests/fuzz/fuzz_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A stream that collects what is written to it.
class Capture {
public:
    Capture() : stream_(open_memstream(&text_, &size_)) {}
    ~Capture()
    {
        std::fclose(stream_);
        std::free(text_);
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    std::FILE *Stream() { return stream_; }
    std::size_t Size()
    {
        std::fflush(stream_);
        return size_;
    }

private:
    char *text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE *stream_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> args = {"velkar"};
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<const char *> argv;
    argv.reserve(args.size());
    for (const std::string &arg : args) {
        argv.push_back(arg.c_str());
    }

    const cli::CommandLine line = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    Capture out;
    Capture err;
    const std::optional<int> status = cli::Answer(line, out.Stream(), err.Stream());
    if (!status) {
        return 0; // the window's: Qt's options or none of ours
    }
    if (*status < 0 || *status > 2) {
        fuzz::Fail("the exit status is 0, 1 or 2");
    }
    if (*status != 0 && out.Size() != 0) {
        fuzz::Fail("a failure writes nothing to standard output");
    }
    if (*status != 0 && err.Size() == 0) {
        fuzz::Fail("a failure tells its reason on standard error");
    }
    if (*status == 0 && (out.Size() == 0 || err.Size() != 0)) {
        fuzz::Fail("a success writes its answer, and no message");
    }
    return 0;
}
