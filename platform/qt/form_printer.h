#pragma once

#include "platform/qt/print_module.h"

#include <QByteArray>
#include <QObject>
#include <QPicture>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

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
// one job at a time, and without holding up the user interface: the page is
// drawn on this thread, everything that talks to the print server runs on a
// thread of the job's own. While a job is out the application shows the busy
// cursor.
class FormPrinter {
public:
    explicit FormPrinter(QWidget &content);
    // Ends a job still out at once, whatever the print server does, and
    // waits for its thread; its `done` is not called.
    ~FormPrinter();
    FormPrinter(const FormPrinter &) = delete;
    FormPrinter &operator=(const FormPrinter &) = delete;

    // Takes the content as it looks now (RecordContent) and starts a job.
    // `done` is called on this thread, from the event loop, once the job is
    // over. False, and nothing done, while a job is out.
    bool Print(std::function<void(const PrintResult &)> done);
    bool Printing() const { return job_ != nullptr; }

private:
    class Job;
    class BusyCursor;

    void Finish(const PrintResult &result);

    QWidget &content_;
    // Receives what the job's thread hands over; goes last, with anything
    // still on its way.
    QObject inbox_;
    std::function<void(const PrintResult &)> done_;
    std::unique_ptr<BusyCursor> busy_;
    std::unique_ptr<Job> job_;
};

// A record of `content` as it looks on screen, in its own pixels, but
// without input state: no caret, selection highlight or focus frame. The
// focus, the selections, the cursor positions and the undo history of the
// boxes are as they were when it returns.
QPicture RecordContent(QWidget &content);

// One page of PDF on `paper`, with `content` at the top-left corner of the
// printable area at the size it has on a 96 dpi screen, whatever the
// screen's scale; its text stays text; its title is the application's name.
// Empty when it cannot be made.
QByteArray DrawPage(const QPicture &content, const PrintPaper &paper);

} // namespace platform
