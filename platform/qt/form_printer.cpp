#include "platform/qt/form_printer.h"

#include "platform/qt/print_job.h"

#include <QApplication>
#include <QCursor>

#include <utility>

namespace platform {

// The application's busy cursor, for as long as it lives.
class FormPrinter::BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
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
    job_ = std::make_unique<PrintJob>(uiThread_, RecordContent(content_),
                                      [this](const PrintResult &result) { Finish(result); });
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

} // namespace platform
