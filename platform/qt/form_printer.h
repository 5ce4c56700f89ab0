#pragma once

#include "platform/qt/form_page.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

class PrintJob;

// How a print ended.
struct PrintResult {
    enum class Outcome {
        Printed,    // the print system took the job
        NotPrinted, // no default printer, the job was refused or not answered
        NoModule,   // the module that prints could not be loaded
    };
    Outcome outcome = Outcome::NotPrinted;
    // With NoModule: the file that could not be loaded.
    std::filesystem::path module;
};

// Prints a window's client area on the default printer, without a dialog,
// as a job named after the application (QCoreApplication::applicationName),
// one job at a time, and without holding up the user interface: the page
// (form_page.h) is drawn on this thread, everything that talks to the print
// server runs on a thread of the job's own (PrintJob). While a job is out the
// application shows the busy cursor.
class FormPrinter {
public:
    explicit FormPrinter(QWidget &content);
    // Abandons a job still out (PrintJob): its `done` is not called, and
    // it ends at once, whatever the print server does.
    ~FormPrinter();
    FormPrinter(const FormPrinter &) = delete;
    FormPrinter &operator=(const FormPrinter &) = delete;

    // Takes the content as it looks now (RecordContent) and starts a job.
    // `done` is called on this thread, from the event loop, once the job is
    // over. False, and nothing done, while a job is out.
    bool Print(std::function<void(const PrintResult &)> done);
    bool Printing() const { return job_ != nullptr; }

private:
    class BusyCursor;

    void Finish(const PrintResult &result);

    QWidget &content_;
    // What the job's thread has done on this thread is queued to this object;
    // it goes last, and with it any call still queued.
    QObject uiThread_;
    std::function<void(const PrintResult &)> done_;
    std::unique_ptr<BusyCursor> busy_;
    std::unique_ptr<PrintJob> job_;
};

// The program's last step, once its windows are gone: joins the threads of
// abandoned print jobs that have ended. While one is still inside the print
// system's library (a name lookup, which nothing interrupts, or a server
// that holds it up), it ends the process here with `exitCode`, standard
// output and error flushed, but without the libraries' destructors, which
// that thread would meet.
void FinishPrintJobs(int exitCode);

} // namespace platform
