#include "platform/qt/print_job.h"

#include "platform/module.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace platform {
namespace {

// The program's name, which a job carries and its messages start with.
std::string ProgramName()
{
    return QCoreApplication::applicationName().toStdString();
}

// The module that talks to the print server lies beside the code that loads
// it. Loaded on the first print only: start-up never needs it. A module that
// could not be loaded is looked for again on the next print; why it could not
// goes to standard error after `program`.
PrintEntry LoadPrintModule(std::filesystem::path &file, const std::string &program)
{
    static std::atomic<PrintEntry> loaded{nullptr};
    file = CodeFolder(reinterpret_cast<const void *>(&LoadPrintModule)) / VELKAR_PRINT_MODULE;
    if (PrintEntry entry = loaded.load(); entry != nullptr) {
        return entry;
    }
    std::string error;
    auto entry = reinterpret_cast<PrintEntry>(LoadModuleEntry(file, kPrintEntry, &error));
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    }
    loaded.store(entry);
    return entry;
}

} // namespace

// Makes `printer` what abandoning the job cancels, for as long as it lives;
// a job already abandoned cancels it at once.
class PrintJob::CancelTarget {
public:
    CancelTarget(PrintJob &job, DefaultPrinter &printer) : job_(job)
    {
        const std::lock_guard lock(job_.mutex_);
        job_.printer_ = &printer;
        if (job_.abandoned_) {
            printer.Cancel();
        }
    }
    ~CancelTarget()
    {
        const std::lock_guard lock(job_.mutex_);
        job_.printer_ = nullptr;
    }
    CancelTarget(const CancelTarget &) = delete;
    CancelTarget &operator=(const CancelTarget &) = delete;

private:
    PrintJob &job_;
};

PrintJob::PrintJob(QObject &uiThread, const QPicture &content, std::function<void(const PrintResult &)> finished)
    : uiThread_(uiThread), content_(content), finished_(std::move(finished)), program_(ProgramName()),
      thread_([this] { Run(); })
{
}

PrintJob::~PrintJob()
{
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        if (printer_ != nullptr) {
            printer_->Cancel();
        }
    }
    pageDrawn_.notify_all();
    thread_.join();
}

void PrintJob::Run()
{
    PrintResult result;
    FindPaperAndSend(result);
    // The printer and its connection are gone before the result is told:
    // the owner joins the thread then, which has only to end.
    PostToUiThread([finished = finished_, result] { finished(result); });
}

void PrintJob::FindPaperAndSend(PrintResult &result)
{
    PrintEntry entry = LoadPrintModule(result.module, program_);
    if (entry == nullptr) {
        result.outcome = PrintResult::Outcome::NoModule;
        return;
    }
    const std::unique_ptr<DefaultPrinter> printer(entry(program_.c_str()));
    const CancelTarget target(*this, *printer);
    PrintPaper paper;
    if (!printer->FindPaper(paper)) {
        return;
    }
    PostToUiThread([this, paper] {
        QByteArray page = DrawPage(content_, paper);
        {
            const std::lock_guard lock(mutex_);
            page_ = std::move(page);
        }
        pageDrawn_.notify_all();
    });
    std::unique_lock lock(mutex_);
    pageDrawn_.wait(lock, [this] { return abandoned_ || page_.has_value(); });
    if (abandoned_) {
        return;
    }
    const QByteArray page = std::move(*page_);
    lock.unlock();
    if (!page.isEmpty() && printer->Send(page.constData(), static_cast<std::size_t>(page.size()))) {
        result.outcome = PrintResult::Outcome::Printed;
    }
}

// Queues `call` to the user interface's thread, unless the job was
// abandoned: its owner is then going.
void PrintJob::PostToUiThread(std::function<void()> call)
{
    const std::lock_guard lock(mutex_);
    if (!abandoned_) {
        QMetaObject::invokeMethod(&uiThread_, std::move(call), Qt::QueuedConnection);
    }
}

} // namespace platform
