#include "platform/qt/default_printer.h"

#include <cups/cups.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for the server looks whether the job was cancelled.
constexpr double kWaitSlice = 0.02; // seconds
// A server silent this long has failed, as libcups itself decides.
constexpr std::time_t kSilenceLimit = 60; // seconds
// How long connecting may take before it has failed.
constexpr int kConnectLimit = 30000; // milliseconds
// A job that the server created and that is then given up is cancelled
// there within this, so that its owner's wait (kCancelWait) is enough.
constexpr auto kServerCancelLimit = std::chrono::duration_cast<Clock::duration>(kCancelWait * 0.8);

class CupsDefaultPrinter final : public DefaultPrinter {
public:
    explicit CupsDefaultPrinter(std::string name) : name_(std::move(name)) {}
    ~CupsDefaultPrinter() override
    {
        cupsFreeDestInfo(info_);
        if (dest_ != nullptr) {
            cupsFreeDests(1, dest_);
        }
        http_t *http = nullptr;
        {
            const std::lock_guard lock(socketMutex_);
            std::swap(http, http_);
        }
        httpClose(http);
        httpAddrFreeList(addresses_);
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
        if (!Connect()) {
            return Refused();
        }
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
        // libcups takes a document whose answer never came (the connection
        // failed, the job was cancelled) for one taken: only an answer read
        // says so.
        const bool sent = cupsStartDestDocument(http_, dest_, info_, job, name_.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                                                1) == HTTP_STATUS_CONTINUE &&
                          cupsWriteRequestData(http_, pdf, size) == HTTP_STATUS_CONTINUE &&
                          cupsFinishDestDocument(http_, dest_, info_) <= IPP_STATUS_OK_CONFLICTING &&
                          httpGetStatus(http_) == HTTP_STATUS_OK;
        if (!sent) {
            const bool result = Refused();
            CancelOnServer(job);
            return result;
        }
        return true;
    }

    bool Cancel() override
    {
        const std::lock_guard lock(socketMutex_);
        cancelled_ = true;
        std::atomic_ref<int>(connectCancelled_).store(1);
        // libcups' TLS handshake waits without asking KeepWaiting, and
        // libcups waits for a "100 Continue" for up to a second: a socket
        // shut down ends every wait at once. The descriptor is read while
        // this job's thread may be connecting: it is either not there yet
        // (connecting hears connectCancelled_) or this connection's.
        // A job being cancelled on the server keeps its socket: that has a
        // wait of its own.
        if (http_ != nullptr && cancelDeadline_ == Clock::time_point()) {
            if (const int socket = httpGetFd(http_); socket >= 0) {
                shutdown(socket, SHUT_RDWR);
            }
        }
        return !lookingUp_;
    }

private:
    // The connection to the server, made in steps so that the wait for it
    // is cancelled like every other: the server's addresses first, then the
    // connection (and with it a TLS handshake or the request for one) with
    // KeepWaiting already in place. Nothing interrupts the name lookup of
    // the first step: Cancel tells its caller so.
    bool Connect()
    {
        const std::string server = cupsServer();
        lookingUp_ = true;
        addresses_ = httpAddrGetList(server.c_str(), AF_UNSPEC, std::to_string(ippPort()).c_str());
        lookingUp_ = false;
        if (addresses_ == nullptr || cancelled_) {
            return false;
        }
        // A wait of 0: the connection is not made yet.
        http_t *http = httpConnect2(server.c_str(), ippPort(), addresses_, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
        {
            const std::lock_guard lock(socketMutex_);
            http_ = http;
        }
        if (http_ == nullptr) {
            return false;
        }
        // Every wait for the server comes back here each slice, to hear
        // whether to go on.
        httpSetTimeout(http_, kWaitSlice, &KeepWaiting, this);
        if (httpReconnect2(http_, kConnectLimit, &connectCancelled_) == 0) {
            return true;
        }
        if (!cancelled_ && httpError(http_) == EHOSTDOWN) {
            connectError_ = WhyNoConnection();
        }
        return false;
    }

    // libcups says EHOSTDOWN when every address failed, whatever each said:
    // a connection of its own to each hears why (the socket is missing, the
    // connection refused...), within a second.
    int WhyNoConnection() const
    {
        int why = EHOSTDOWN;
        for (http_addrlist_t *address = addresses_; address != nullptr && !cancelled_; address = address->next) {
            const int probe = socket(httpAddrFamily(&address->addr), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (probe < 0) {
                why = errno;
                continue;
            }
            int error = connect(probe, &address->addr.addr, static_cast<socklen_t>(httpAddrLength(&address->addr)));
            error = error == 0 ? 0 : errno;
            if (error == EINPROGRESS) {
                pollfd ready{probe, POLLOUT, 0};
                int polled = 0;
                for (int slice = 0; slice < 50 && !cancelled_ && (polled = poll(&ready, 1, 20)) == 0; ++slice) {
                }
                socklen_t size = sizeof(error);
                if (polled <= 0 || getsockopt(probe, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
                    error = ETIMEDOUT;
                }
            }
            close(probe);
            if (error != 0) {
                why = error;
            }
        }
        return why;
    }

    // A job that the server created and that is not to be printed after
    // all, because sending failed or the job was cancelled, would wait on
    // the server for a document that never comes: it is cancelled there,
    // over a connection made afresh (the old one may be in the middle of a
    // request, or shut down), with a wait of its own.
    void CancelOnServer(int job)
    {
        {
            // Cancel shuts the old socket down under this lock: that is
            // over before the new one is made.
            const std::lock_guard lock(socketMutex_);
            cancelDeadline_ = Clock::now() + kServerCancelLimit;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(cancelDeadline_ - Clock::now());
        if (httpReconnect2(http_, static_cast<int>(left.count()), nullptr) == 0) {
            cupsCancelDestJob(http_, dest_, job);
        }
    }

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

    // On this job's thread, each slice of a wait for the server.
    static int KeepWaiting(http_t *http, void *self)
    {
        auto &printer = *static_cast<CupsDefaultPrinter *>(self);
        if (printer.cancelDeadline_ != Clock::time_point()) {
            return static_cast<int>(Clock::now() < printer.cancelDeadline_);
        }
        if (printer.cancelled_) {
            return 0;
        }
        printer.silent_ = std::time(nullptr) - httpGetActivity(http) >= kSilenceLimit;
        return static_cast<int>(!printer.silent_);
    }

    // The warning box says that printing failed; the reason goes to standard
    // error, for whoever looks into it. A cancelled job has no reason to
    // tell.
    bool Refused() const
    {
        if (!cancelled_) {
            std::fprintf(stderr, "%s: 印刷できませんでした: %s: %s\n", name_.c_str(), Server().c_str(),
                         Reason().c_str());
        }
        return false;
    }

    // The print server as libcups names it.
    static std::string Server()
    {
        std::string server = cupsServer();
        return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
    }

    // Why the last step failed. libcups' last error is the server's answer
    // where there was one; where the connection failed or the server went
    // silent, a later step of libcups' own (such as looking for a default
    // printer) puts a reason of its own there, which would mislead.
    std::string Reason() const
    {
        if (silent_) {
            return std::to_string(kSilenceLimit) + " 秒待っても応答がありません";
        }
        if (connectError_ != 0) {
            return std::strerror(connectError_);
        }
        if (http_ != nullptr && httpGetStatus(http_) == HTTP_STATUS_ERROR && httpError(http_) != 0) {
            return std::strerror(httpError(http_));
        }
        return cupsLastErrorString();
    }

    const std::string name_;
    std::atomic<bool> cancelled_{false};
    // Set while the server's name is looked up, which nothing interrupts.
    std::atomic<bool> lookingUp_{false};
    // httpReconnect2 looks at this while it waits to connect.
    alignas(std::atomic_ref<int>::required_alignment) int connectCancelled_ = 0;
    // The server said nothing for kSilenceLimit: the job gave up.
    bool silent_ = false;
    // Why no connection could be made, where libcups does not say.
    int connectError_ = 0;
    // When a job being cancelled on the server stops waiting; unset before.
    // Written under socketMutex_, read there and on this job's thread.
    Clock::time_point cancelDeadline_;
    // The server's addresses, looked up once.
    http_addrlist_t *addresses_ = nullptr;
    // Guards http_ itself, which Cancel reaches from another thread.
    std::mutex socketMutex_;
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
