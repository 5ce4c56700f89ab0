#pragma once

#include "platform/qt/form_printer.h"

#include <QPicture>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class QObject;

namespace platform {

struct PrintJobState;

// One print job on a thread of its own: it loads the print module, finds the
// default printer and its paper, has the page drawn on the user interface's
// thread, waits for it and sends it.
class PrintJob {
public:
    // Starts the job. What it needs done on the user interface's thread
    // (drawing the page, `finished` with the outcome) it queues to
    // `uiThread`, which outlives it.
    PrintJob(QObject &uiThread, const QPicture &content, std::function<void(const PrintResult &)> finished);
    // Abandons the job: `finished` is not called, and the job's thread is
    // told to give up. It is waited for as long as it can hear that, at most
    // kCancelWait (a job that the server created is cancelled there first);
    // a thread that cannot, inside a name lookup, or that takes longer is
    // left to end by itself (FinishPrintJobs).
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

private:
    static void Run(const std::shared_ptr<PrintJobState> &state, const std::string &program);
    static void FindPaperAndSend(const std::shared_ptr<PrintJobState> &state, const std::string &program,
                                 PrintResult &result);

    const QPicture content_;
    // What the job's thread and this object share; the thread keeps it for
    // as long as it runs, which may be longer than this object lives.
    const std::shared_ptr<PrintJobState> state_;
    std::thread thread_;
};

} // namespace platform
