#pragma once

#include "platform/qt/form_printer.h"

#include <QByteArray>
#include <QPicture>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QObject;

namespace platform {

// One print job on a thread of its own: it loads the print module, finds the
// default printer and its paper, has the page drawn on the user interface's
// thread, waits for it and sends it.
class PrintJob {
public:
    // Starts the job. What it needs done on the user interface's thread
    // (drawing the page, `finished` with the outcome) it queues to
    // `uiThread`, which outlives it.
    PrintJob(QObject &uiThread, const QPicture &content, std::function<void(const PrintResult &)> finished);
    // Abandons the job: `finished` is not called. Ends a job still out at
    // once, whatever the print server does, and waits for its thread.
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

private:
    class CancelTarget;

    void Run();
    void FindPaperAndSend(PrintResult &result);
    void PostToUiThread(std::function<void()> call);

    QObject &uiThread_;
    const QPicture content_;
    const std::function<void(const PrintResult &)> finished_;
    const std::string program_;
    std::mutex mutex_;
    std::condition_variable pageDrawn_;
    std::optional<QByteArray> page_;
    bool abandoned_ = false;
    DefaultPrinter *printer_ = nullptr;
    // Last: the thread starts once everything above is there.
    std::thread thread_;
};

} // namespace platform
