#include "help/assistant_viewer.h"

#include "help/activate_window.h"
#include "help/command_pipe.h"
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

#include <chrono>
#include <string>
#include <utility>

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

// The folder of the pipe, in the temporary folder, named after the program.
std::string PipeFolderPattern()
{
    return QFile::encodeName(QDir::tempPath() + "/" + QString::fromLatin1(resources::kProgram) + "-help-XXXXXX")
        .toStdString();
}

} // namespace

AssistantViewer::AssistantViewer(std::filesystem::path program) : program_(std::move(program)) {}

AssistantViewer::~AssistantViewer() = default;

void AssistantViewer::CloseChannel()
{
    channel_.Close();
    process_.Forget();
}

std::filesystem::path AssistantViewer::Program()
{
    if (!program_.empty()) {
        return program_;
    }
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
    CommandPipe pipe(PipeFolderPattern());
    process.setStandardInputFile(pipe.Ready() ? ToQString(pipe.Name()) : QProcess::nullDevice());
    qint64 pid = 0;
    const bool started = process.startDetached(&pid);
    pipe.Release();
    if (!started) {
        return false;
    }
    pid_ = pid;
    channel_ = PipeWriter(pipe.TakeWriter());
    // Started detached, the viewer is no child of ours: it is followed by
    // its process, not by who holds its pipe, so that a viewer that has gone
    // is known as gone even while another process (a browser that it
    // opened) still holds its command pipe.
    if (!process_.Follow(pid)) {
        CloseChannel(); // gone already: the next request starts another
    }
    return true;
}

bool AssistantViewer::Send(const std::string &commandLine)
{
    // A write fails when the user closed the viewer, or it no longer reads.
    if (!process_.Runs() || !channel_.WriteLine(commandLine)) {
        CloseChannel();
        return false;
    }
    return true;
}

void AssistantViewer::SendAfterStart(const std::string &commandLine)
{
    if (QCoreApplication::instance() == nullptr || !channel_.IsOpen()) {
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
    if (process_.Runs()) {
        ActivateWindowOf(pid_, "assistant");
    }
}

} // namespace help
