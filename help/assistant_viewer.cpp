#include "help/assistant_viewer.h"

#include "help/activate_window.h"
#include "resources/product.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace help {
namespace {

QString ToQString(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path FromQString(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The viewer's command pipe while it is being started. Both ends are open
// here before the viewer opens its own reading end: Qt opens a redirected
// input in blocking mode, which would wait forever on a pipe with no writer.
// The reading end and the name go as soon as the viewer has its end.
class CommandPipe {
public:
    CommandPipe()
    {
        const QByteArray pattern =
            QFile::encodeName(QDir::tempPath() + "/" + QString::fromLatin1(resources::kProgram) + "-help-XXXXXX");
        folder_ = pattern.toStdString();
        if (mkdtemp(folder_.data()) == nullptr) {
            folder_.clear();
            return;
        }
        name_ = folder_ + "/commands";
        if (mkfifo(name_.c_str(), 0600) != 0) {
            return;
        }
        reader_ = open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader_ >= 0) {
            writer_ = open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        }
    }
    ~CommandPipe()
    {
        Release();
        if (writer_ >= 0) {
            close(writer_);
        }
    }
    CommandPipe(const CommandPipe &) = delete;
    CommandPipe &operator=(const CommandPipe &) = delete;

    bool Ready() const { return writer_ >= 0; }
    QString Name() const { return ToQString(name_); }

    // Drops the reading end and the name, keeping only the writing end.
    void Release()
    {
        if (reader_ >= 0) {
            close(reader_);
            reader_ = -1;
        }
        if (!name_.empty()) {
            unlink(name_.c_str());
            name_.clear();
        }
        if (!folder_.empty()) {
            rmdir(folder_.c_str());
            folder_.clear();
        }
    }

    int TakeWriter() { return std::exchange(writer_, -1); }

private:
    std::string folder_;
    std::string name_;
    int reader_ = -1;
    int writer_ = -1;
};

// Writes `data` in one piece without being killed by SIGPIPE if the viewer
// has just gone: the signal is held for this thread and any that the write
// raised is taken back before it is let through again.
bool WriteLine(int fd, const std::string &data)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    ssize_t written = -1;
    do {
        written = write(fd, data.data(), data.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0 && errno == EPIPE && !alreadyPending) {
        const timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == static_cast<ssize_t>(data.size());
}

} // namespace

AssistantViewer::AssistantViewer() = default;

AssistantViewer::~AssistantViewer()
{
    CloseChannel();
}

void AssistantViewer::CloseChannel()
{
    if (channel_ >= 0) {
        close(channel_);
        channel_ = -1;
    }
    if (process_ >= 0) {
        close(process_);
        process_ = -1;
    }
}

bool AssistantViewer::ViewerRuns() const
{
    if (process_ < 0) {
        return false;
    }
    // The process's descriptor turns readable when it ends.
    pollfd state{process_, POLLIN, 0};
    return poll(&state, 1, 0) == 0;
}

std::filesystem::path AssistantViewer::Program()
{
    for (const auto folder : {QLibraryInfo::BinariesPath, QLibraryInfo::LibraryExecutablesPath}) {
        const QFileInfo file(QDir(QLibraryInfo::path(folder)), QStringLiteral("assistant"));
        if (file.isFile() && file.isExecutable()) {
            return FromQString(file.absoluteFilePath());
        }
    }
    return {};
}

bool AssistantViewer::Start(const std::filesystem::path &program, const std::vector<std::string> &arguments)
{
    pending_.reset(); // lines meant for the viewer before
    CloseChannel();
    QStringList list;
    for (const auto &argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProgram(ToQString(program));
    process.setArguments(list);
    // The calculator speaks Japanese whatever the desktop's locale, and so
    // does its help viewer (Qt reads its translations from these).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
    // On the calculator's own display: where it chose X (XWayland on a
    // Wayland desktop), the window manager can bring the viewer forward.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
        !QGuiApplication::platformName().isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    }
    process.setProcessEnvironment(environment);
    // Without a pipe the viewer still opens; only a later request then
    // starts another one instead of reusing it.
    CommandPipe pipe;
    process.setStandardInputFile(pipe.Ready() ? pipe.Name() : QProcess::nullDevice());
    qint64 pid = 0;
    const bool started = process.startDetached(&pid);
    pipe.Release();
    if (!started) {
        return false;
    }
    pid_ = pid;
    channel_ = pipe.TakeWriter();
    // Started detached, the viewer is no child of ours: its process is
    // followed by a descriptor, which stays with this one process however
    // its id is used again, and tells when it ends even while another
    // process (a browser that it opened) still holds its command pipe.
    // (The call itself: glibc 2.36 declares its wrapper without C linkage.)
    process_ = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (process_ < 0) {
        CloseChannel(); // gone already: the next request starts another
    }
    return true;
}

bool AssistantViewer::Send(const std::string &commandLine)
{
    if (channel_ < 0 || !ViewerRuns()) {
        CloseChannel();
        return false;
    }
    // With no reader left the pipe reports an error: the user closed the
    // viewer. A full pipe means it no longer reads.
    pollfd state{channel_, POLLOUT, 0};
    if (poll(&state, 1, 0) != 1 || (state.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ||
        (state.revents & POLLOUT) == 0) {
        CloseChannel();
        return false;
    }
    if (!WriteLine(channel_, commandLine + '\n')) {
        CloseChannel();
        return false;
    }
    return true;
}

void AssistantViewer::SendAfterStart(const std::string &commandLine)
{
    if (QCoreApplication::instance() == nullptr || channel_ < 0) {
        return;
    }
    // A third of this was enough on the machine the tests run on; the rest is
    // room for a slower one, still before most users start typing.
    constexpr std::chrono::milliseconds kSettle{800};
    if (!pending_) {
        pending_ = std::make_unique<QObject>();
    }
    QTimer::singleShot(kSettle, pending_.get(), [this, commandLine, pid = pid_] {
        if (pid == pid_) {
            Send(commandLine);
        }
    });
}

void AssistantViewer::Activate()
{
    if (ViewerRuns()) {
        ActivateWindowOf(pid_, "assistant");
    }
}

} // namespace help
