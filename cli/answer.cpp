#include "cli/answer.h"

#include "cli/calculate_command.h"
#include "cli/table_command.h"
#include "cli/usage.h"

#include <string>

namespace cli {
namespace {

void Print(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// An answer that did not reach its stream (a full disk, a closed stream)
// must not pass for success.
int Finish(int code, std::FILE *out, std::FILE *err)
{
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        Print(err, MessagePrefix() + "標準出力に書き込めません。\n");
        return 2;
    }
    return code;
}

} // namespace

std::optional<int> Answer(const CommandLine &line, std::FILE *out, std::FILE *err)
{
    switch (line.mode) {
    case Mode::Window:
        return std::nullopt;
    case Mode::Help:
        Print(out, UsageText());
        return Finish(0, out, err);
    case Mode::Version:
        Print(out, VersionText());
        return Finish(0, out, err);
    case Mode::Calculate:
        return Finish(RunCalculate(line.figures, line.options, out, err), out, err);
    case Mode::Table:
        return Finish(RunTable(line.figures, line.options, out, err), out, err);
    case Mode::Error:
        // A wrong use gets the synopsis under its message, which the whole
        // usage would push off the screen; a value out of its range only its
        // message.
        Print(err, MessagePrefix() + line.error + "\n" + (line.status == 2 ? "\n" + WrongUseText() : ""));
        return line.status;
    }
    return 2;
}

} // namespace cli
