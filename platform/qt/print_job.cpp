#include "platform/qt/print_job.h"

#include "platform/module.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace platform {

// What a job's thread and its owner share.
struct PrintJobState {
    PrintJobState(QObject &thread, std::function<void(const PrintResult &)> call, PrintJob *job)
        : uiThread(thread), finished(std::move(call)), owner(job)
    {
    }

    // Posts `call` to the user interface's thread, unless the job was
    // abandoned: its owner is then going. Under the lock, so that the owner
    // cannot go while a call is being posted.
    void PostToUiThread(std::function<void()> call)
    {
        const std::lock_guard lock(mutex);
        if (!abandoned) {
            QMetaObject::invokeMethod(&uiThread, std::move(call), Qt::QueuedConnection);
        }
    }

    bool Ended()
    {
        const std::lock_guard lock(mutex);
        return ended;
    }

    QObject &uiThread;
    const std::function<void(const PrintResult &)> finished;
    // The job, until it is abandoned; read and written on the user
    // interface's thread only.
    PrintJob *owner;

    std::mutex mutex;
    // The page drawn, the job abandoned, the thread ended.
    std::condition_variable changed;
    std::optional<QByteArray> page;
    bool abandoned = false;
    bool ended = false;
    // The printer that abandoning the job cancels, while there is one.
    DefaultPrinter *printer = nullptr;
};

namespace {

// The program's name, which a job carries and its messages start with.
std::string ProgramName()
{
    return QCoreApplication::applicationName().toStdString();
}

// The module that talks to the print server lies beside the code that loads
// it. Loaded on the first print only: start-up never needs it, and only from
// where no one but root and the user can change it (LoadModuleEntry). A
// module that could not be loaded is looked for again on the next print; why
// it could not goes to standard error after `program`.
PrintEntry LoadPrintModule(std::filesystem::path &file, const std::string &program)
{
    static std::atomic<PrintEntry> loaded{nullptr};
    file = CodeFolder(reinterpret_cast<const void *>(&LoadPrintModule)) / VELKAR_PRINT_MODULE;
    if (PrintEntry entry = loaded.load(); entry != nullptr) {
        return entry;
    }
    const ModuleLoad load = LoadModuleEntry(file, kPrintEntry);
    if (load.refused) {
        std::fprintf(stderr, "%s: 印刷に使う部品 %s を読み込みません: %s。\n%s: not loading %s: %s.\n", program.c_str(),
                     file.c_str(), load.refused->InJapanese().c_str(), program.c_str(), file.c_str(),
                     load.refused->InEnglish().c_str());
    } else if (load.entry == nullptr) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), load.error.c_str());
    }
    auto entry = reinterpret_cast<PrintEntry>(load.entry);
    loaded.store(entry);
    return entry;
}

// Makes `printer` what abandoning the job cancels, for as long as it lives;
// a job already abandoned cancels it at once.
class CancelTarget {
public:
    CancelTarget(PrintJobState &state, DefaultPrinter &printer) : state_(state)
    {
        const std::lock_guard lock(state_.mutex);
        state_.printer = &printer;
        if (state_.abandoned) {
            printer.Cancel();
        }
    }
    ~CancelTarget()
    {
        const std::lock_guard lock(state_.mutex);
        state_.printer = nullptr;
    }
    CancelTarget(const CancelTarget &) = delete;
    CancelTarget &operator=(const CancelTarget &) = delete;

private:
    PrintJobState &state_;
};

// The threads of abandoned jobs that had not ended when their owner stopped
// waiting. Never destroyed: one of them may still run while the program ends.
struct LeftRunning {
    std::mutex mutex;
    std::vector<std::pair<std::thread, std::shared_ptr<PrintJobState>>> jobs;
};

LeftRunning &Left()
{
    static auto *left = new LeftRunning;
    return *left;
}

} // namespace

PrintJob::PrintJob(QObject &uiThread, const QPicture &content, std::function<void(const PrintResult &)> finished)
    : content_(content), state_(std::make_shared<PrintJobState>(uiThread, std::move(finished), this)),
      thread_([state = state_, program = ProgramName()] { Run(state, program); })
{
}

PrintJob::~PrintJob()
{
    state_->owner = nullptr;
    std::unique_lock lock(state_->mutex);
    state_->abandoned = true;
    const bool hears = state_->printer == nullptr || state_->printer->Cancel();
    state_->changed.notify_all();
    if (hears && state_->changed.wait_for(lock, kCancelWait, [this] { return state_->ended; })) {
        lock.unlock();
        thread_.join();
        return;
    }
    lock.unlock();
    LeftRunning &left = Left();
    const std::lock_guard leftLock(left.mutex);
    left.jobs.emplace_back(std::move(thread_), state_);
}

void PrintJob::Run(const std::shared_ptr<PrintJobState> &state, const std::string &program)
{
    PrintResult result;
    FindPaperAndSend(state, program, result);
    // The printer and its connection are gone before the result is told:
    // the owner joins the thread then, which has only to end.
    state->PostToUiThread([finished = state->finished, result] { finished(result); });
    const std::lock_guard lock(state->mutex);
    state->ended = true;
    state->changed.notify_all();
}

void PrintJob::FindPaperAndSend(const std::shared_ptr<PrintJobState> &state, const std::string &program,
                                PrintResult &result)
{
    PrintEntry entry = LoadPrintModule(result.module, program);
    if (entry == nullptr) {
        result.outcome = PrintResult::Outcome::NoModule;
        return;
    }
    const std::unique_ptr<DefaultPrinter> printer(entry(program.c_str()));
    const CancelTarget target(*state, *printer);
    PrintPaper paper;
    if (!printer->FindPaper(paper)) {
        return;
    }
    state->PostToUiThread([state, paper] {
        // The job may have been abandoned since this was posted.
        if (PrintJob *job = state->owner) {
            QByteArray page = DrawPage(job->content_, paper);
            const std::lock_guard lock(state->mutex);
            state->page = std::move(page);
            state->changed.notify_all();
        }
    });
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&state] { return state->abandoned || state->page.has_value(); });
    if (state->abandoned) {
        return;
    }
    const QByteArray page = std::move(*state->page);
    lock.unlock();
    if (!page.isEmpty() && printer->Send(page.constData(), static_cast<std::size_t>(page.size()))) {
        result.outcome = PrintResult::Outcome::Printed;
    }
}

void FinishPrintJobs(int exitCode)
{
    LeftRunning &left = Left();
    const std::lock_guard lock(left.mutex);
    for (const auto &job : left.jobs) {
        if (!job.second->Ended()) {
            std::fflush(nullptr);
            _exit(exitCode);
        }
    }
    for (auto &job : left.jobs) {
        job.first.join();
    }
    left.jobs.clear();
}

} // namespace platform
