#include "platform/qt/default_printer.h"

#include <cups/cups.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

namespace platform {
namespace {

// How often a wait for the server looks whether the job was cancelled.
constexpr double kWaitSlice = 0.02; // seconds
// A server silent this long has failed, as libcups itself decides.
constexpr std::time_t kSilenceLimit = 60; // seconds
// How long connecting may take before it has failed.
constexpr int kConnectLimit = 30000; // milliseconds

class CupsDefaultPrinter final : public DefaultPrinter {
public:
    explicit CupsDefaultPrinter(std::string name) : name_(std::move(name)) {}
    ~CupsDefaultPrinter() override
    {
        cupsFreeDestInfo(info_);
        if (dest_ != nullptr) {
            cupsFreeDests(1, dest_);
        }
        httpClose(http_);
    }
    CupsDefaultPrinter(const CupsDefaultPrinter &) = delete;
    CupsDefaultPrinter &operator=(const CupsDefaultPrinter &) = delete;

    bool FindPaper(PrintPaper &paper) override
    {
        if (cancelled_) {
            return false;
        }
        // This thread's libcups asks no one for a password: its own prompt
        // reads the terminal, where the user of a window does not look, and
        // would hold the job, and the program's end, until answered.
        cupsSetPasswordCB2(
            [](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
            nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectLimit,
                             &connectCancelled_);
        if (http_ == nullptr) {
            return Refused();
        }
        // Every wait for the server comes back here each slice, to hear
        // whether to go on.
        httpSetTimeout(http_, kWaitSlice, &KeepWaiting, this);
        dest_ = cupsGetNamedDest(http_, nullptr, nullptr);
        if (dest_ == nullptr) {
            return Refused();
        }
        info_ = cupsCopyDestInfo(http_, dest_);
        if (info_ == nullptr) {
            return Refused();
        }
        const cups_size_t size = DefaultPaper();
        if (size.width <= 0 || size.length <= 0) {
            return Refused();
        }
        paper = {size.width, size.length, size.left, size.top, size.right, size.bottom};
        return true;
    }

    // Every step's answer is checked: a printer that refuses jobs would
    // otherwise print nothing without a word.
    bool Send(const char *pdf, std::size_t size) override
    {
        if (cancelled_ || info_ == nullptr) {
            return false;
        }
        // The destination's options carry the user's own defaults, as lp
        // sends them.
        int job = 0;
        if (cupsCreateDestJob(http_, dest_, info_, &job, name_.c_str(), dest_->num_options, dest_->options) >
                IPP_STATUS_OK_CONFLICTING ||
            job <= 0) {
            return Refused();
        }
        const bool sent = cupsStartDestDocument(http_, dest_, info_, job, name_.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                                                1) == HTTP_STATUS_CONTINUE &&
                          cupsWriteRequestData(http_, pdf, size) == HTTP_STATUS_CONTINUE &&
                          cupsFinishDestDocument(http_, dest_, info_) <= IPP_STATUS_OK_CONFLICTING;
        if (!sent) {
            const bool result = Refused();
            cupsCancelDestJob(http_, dest_, job);
            return result;
        }
        return true;
    }

    void Cancel() override
    {
        cancelled_ = true;
        std::atomic_ref<int>(connectCancelled_).store(1);
    }

private:
    // The user's own choice of paper (lpoptions), else the printer's. libcups'
    // own default looks at the user's choice only and otherwise takes US
    // Letter, whatever the printer has.
    cups_size_t DefaultPaper() const
    {
        const char *media = cupsGetOption("media", dest_->num_options, dest_->options);
        if (media == nullptr) {
            if (ipp_attribute_t *printers = cupsFindDestDefault(http_, dest_, info_, "media"); printers != nullptr) {
                media = ippGetString(printers, 0, nullptr);
            }
        }
        cups_size_t size{};
        if (media == nullptr ||
            cupsGetDestMediaByName(http_, dest_, info_, media, CUPS_MEDIA_FLAGS_DEFAULT, &size) == 0) {
            cupsGetDestMediaDefault(http_, dest_, info_, CUPS_MEDIA_FLAGS_DEFAULT, &size);
        }
        return size;
    }

    static int KeepWaiting(http_t *http, void *self)
    {
        return static_cast<int>(!static_cast<CupsDefaultPrinter *>(self)->cancelled_ &&
                                std::time(nullptr) - httpGetActivity(http) < kSilenceLimit);
    }

    // The warning box says that printing failed; the print system's own
    // reason goes to standard error, for whoever looks into it. A cancelled
    // job has no reason to tell.
    bool Refused() const
    {
        if (!cancelled_) {
            std::fprintf(stderr, "%s: 印刷できませんでした: %s\n", name_.c_str(), cupsLastErrorString());
        }
        return false;
    }

    const std::string name_;
    std::atomic<bool> cancelled_{false};
    // httpConnect2 looks at this while it waits to connect.
    alignas(std::atomic_ref<int>::required_alignment) int connectCancelled_ = 0;
    http_t *http_ = nullptr;
    cups_dest_t *dest_ = nullptr;
    cups_dinfo_t *info_ = nullptr;
};

} // namespace

std::unique_ptr<DefaultPrinter> OpenDefaultPrinter(std::string name)
{
    return std::make_unique<CupsDefaultPrinter>(std::move(name));
}

} // namespace platform
