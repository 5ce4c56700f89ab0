#pragma once

// The print module (velkar-print.so): the print system's library, loaded on
// the first print (print_job.cpp) so that start-up does without it. What it
// offers is free of Qt: the window draws the page, the module only talks to
// the print server.

#include <chrono>
#include <cstddef>

namespace platform {

// The default printer's paper: its size and the margins outside its
// printable area, in hundredths of a millimetre.
struct PrintPaper {
    int width = 0;
    int length = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One job on the system's default printer. Each call waits for the print
// server's answer, however long it takes, so calls belong on a thread other
// than the user interface's; one thread at a time.
class DefaultPrinter {
public:
    virtual ~DefaultPrinter() = default;

    // Finds the default printer and its paper. False when there is none, the
    // server did not answer or the job was cancelled.
    virtual bool FindPaper(PrintPaper &paper) = 0;
    // Sends `pdf` as one job to the printer found. False when the print system
    // did not take it or the job was cancelled.
    virtual bool Send(const char *pdf, std::size_t size) = 0;
    // From any thread: the call under way gives up, within a fiftieth of a
    // second while it waits for the server's answer, whatever the server
    // does; every later call at once. A job that the server created by then
    // is cancelled there, which takes at most kCancelWait in all. False
    // when the call under way cannot hear it (the lookup of the server's
    // name, which nothing interrupts): its thread is not to be waited for.
    virtual bool Cancel() = 0;
};

// How long a job's thread may take to end after Cancel.
inline constexpr std::chrono::milliseconds kCancelWait{500};

} // namespace platform

// A new job, for the caller to delete. `name` is the program's: the job
// carries it, and the print system's reasons on standard error start with it.
extern "C" __attribute__((visibility("default"))) platform::DefaultPrinter *velkar_default_printer(const char *name);

namespace platform {
inline constexpr char kPrintEntry[] = "velkar_default_printer";
using PrintEntry = decltype(&velkar_default_printer);
} // namespace platform
