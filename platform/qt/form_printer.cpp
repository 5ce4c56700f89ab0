#include "platform/qt/form_printer.h"

#include "platform/module.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMetaObject>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr double kScreenDpi = 96.0;
// Fine enough for any printer; the text is drawn as text anyway.
constexpr int kPdfDpi = 1200;
constexpr double kHundredthsPerMillimetre = 100.0;

// Takes the focus and the text selections off `content` for as long as it
// lives, and puts them back as they were: the input state belongs on the
// screen, not on paper.
class InputStateSetAside {
public:
    explicit InputStateSetAside(QWidget &content)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == &content || content.isAncestorOf(focus))) {
            focus_ = focus;
        }
        for (QLineEdit *edit : content.findChildren<QLineEdit *>()) {
            boxes_.push_back({edit, edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()});
        }
        if (focus_ != nullptr) {
            focus_->clearFocus();
        }
        for (const Box &box : boxes_) {
            if (box.edit != nullptr) {
                box.edit->deselect();
            }
        }
    }

    ~InputStateSetAside()
    {
        // A reason that neither selects the whole text nor moves the cursor.
        if (focus_ != nullptr) {
            focus_->setFocus(Qt::OtherFocusReason);
        }
        for (const Box &box : boxes_) {
            if (box.edit == nullptr) {
                continue;
            }
            if (box.selectionLength > 0) {
                // The cursor stays at the end the selection was made towards.
                const int end = box.selectionStart + box.selectionLength;
                if (box.cursor == box.selectionStart) {
                    box.edit->setSelection(end, -box.selectionLength);
                } else {
                    box.edit->setSelection(box.selectionStart, box.selectionLength);
                }
            } else if (box.edit->cursorPosition() != box.cursor) {
                box.edit->setCursorPosition(box.cursor);
            }
        }
    }

    InputStateSetAside(const InputStateSetAside &) = delete;
    InputStateSetAside &operator=(const InputStateSetAside &) = delete;

private:
    struct Box {
        QPointer<QLineEdit> edit;
        int cursor;
        int selectionStart;
        int selectionLength;
    };

    QPointer<QWidget> focus_;
    std::vector<Box> boxes_;
};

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

// The application's busy cursor, for as long as it lives.
class FormPrinter::BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// One job. Its thread finds the printer, hands the paper over to be drawn on,
// waits for the page and sends it; whatever it hands over goes through the
// printer's inbox, to be taken on the user interface's thread.
class FormPrinter::Job {
public:
    Job(FormPrinter &owner, const QPicture &content)
        : owner_(owner), content_(content), program_(ProgramName()), thread_([this] { Run(); })
    {
    }

    ~Job()
    {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
            if (printer_ != nullptr) {
                printer_->Cancel();
            }
        }
        pageSet_.notify_all();
        thread_.join();
    }

    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

private:
    // Keeps the job's printer where Cancel can reach it, while it exists.
    class Reachable {
    public:
        Reachable(Job &job, DefaultPrinter &printer) : job_(job)
        {
            const std::lock_guard lock(job_.mutex_);
            job_.printer_ = &printer;
            if (job_.cancelled_) {
                printer.Cancel();
            }
        }
        ~Reachable()
        {
            const std::lock_guard lock(job_.mutex_);
            job_.printer_ = nullptr;
        }
        Reachable(const Reachable &) = delete;
        Reachable &operator=(const Reachable &) = delete;

    private:
        Job &job_;
    };

    void Run()
    {
        PrintResult result;
        Talk(result);
        // The printer and its connection are gone before the result is told:
        // the owner joins the thread then, which has only to end.
        Hand([owner = &owner_, result] { owner->Finish(result); });
    }

    void Talk(PrintResult &result)
    {
        PrintEntry entry = LoadPrintModule(result.module, program_);
        if (entry == nullptr) {
            result.outcome = PrintResult::Outcome::NoModule;
            return;
        }
        const std::unique_ptr<DefaultPrinter> printer(entry(program_.c_str()));
        const Reachable reachable(*this, *printer);
        PrintPaper paper;
        if (!printer->FindPaper(paper)) {
            return;
        }
        Hand([this, paper] {
            QByteArray page = DrawPage(content_, paper);
            {
                const std::lock_guard lock(mutex_);
                page_ = std::move(page);
            }
            pageSet_.notify_all();
        });
        std::unique_lock lock(mutex_);
        pageSet_.wait(lock, [this] { return cancelled_ || page_.has_value(); });
        if (cancelled_) {
            return;
        }
        const QByteArray page = std::move(*page_);
        lock.unlock();
        if (!page.isEmpty() && printer->Send(page.constData(), static_cast<std::size_t>(page.size()))) {
            result.outcome = PrintResult::Outcome::Printed;
        }
    }

    // Hands `call` to the user interface's thread, unless the job was
    // cancelled: the owner is then going.
    void Hand(std::function<void()> call)
    {
        const std::lock_guard lock(mutex_);
        if (!cancelled_) {
            QMetaObject::invokeMethod(&owner_.inbox_, std::move(call), Qt::QueuedConnection);
        }
    }

    FormPrinter &owner_;
    const QPicture content_;
    const std::string program_;
    std::mutex mutex_;
    std::condition_variable pageSet_;
    std::optional<QByteArray> page_;
    bool cancelled_ = false;
    DefaultPrinter *printer_ = nullptr;
    // Last: the thread starts once everything above is there.
    std::thread thread_;
};

FormPrinter::FormPrinter(QWidget &content) : content_(content) {}

FormPrinter::~FormPrinter() = default;

bool FormPrinter::Print(std::function<void(const PrintResult &)> done)
{
    if (job_ != nullptr) {
        return false;
    }
    done_ = std::move(done);
    busy_ = std::make_unique<BusyCursor>();
    job_ = std::make_unique<Job>(*this, RecordContent(content_));
    return true;
}

void FormPrinter::Finish(const PrintResult &result)
{
    job_.reset();
    busy_.reset();
    // Called last: it may start the next print.
    const auto done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done(result);
    }
}

QPicture RecordContent(QWidget &content)
{
    const InputStateSetAside setAside(content);
    QPicture picture;
    QPainter painter(&picture);
    content.render(&painter);
    painter.end();
    return picture;
}

QByteArray DrawPage(const QPicture &content, const PrintPaper &paper)
{
    constexpr double mm = kHundredthsPerMillimetre;
    const QPageLayout layout(
        QPageSize(QSizeF(paper.width / mm, paper.length / mm), QPageSize::Millimeter), QPageLayout::Portrait,
        QMarginsF(paper.left / mm, paper.top / mm, paper.right / mm, paper.bottom / mm), QPageLayout::Millimeter);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return {};
    }
    QPdfWriter writer(&buffer);
    writer.setTitle(QCoreApplication::applicationName());
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(kPdfDpi);
    if (!writer.setPageLayout(layout)) {
        return {};
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        return {};
    }
    // A record plays back scaled from its own resolution to the device's; a
    // screen pixel is to be 1/96 inch on paper.
    painter.scale(content.logicalDpiX() / kScreenDpi, content.logicalDpiY() / kScreenDpi);
    painter.drawPicture(0, 0, content);
    if (!painter.end()) {
        return {};
    }
    return pdf;
}

} // namespace platform
