#include "platform/qt/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool IsSet(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The program's name, which its messages start with and its commands show.
std::string Program()
{
    return QCoreApplication::applicationName().toStdString();
}

void Print(const std::string &text)
{
    std::fputs(text.c_str(), stderr);
}

void PrintNoDisplay(const std::string &reason)
{
    const std::string program = Program();
    Print(program + ": 画面（グラフィカルなディスプレイ）が見つかりません。\n" + program +
          ": a graphical display is needed, and none was found (" + reason +
          ").\n"
          "  Start it from a desktop session, or under a virtual display:\n"
          "    xvfb-run " +
          program + "\n");
}

void PrintNoWaylandPlugin(const std::string &waylandDisplay)
{
    const std::string program = Program();
    Print(program + ": Wayland の画面に表示するための Qt のプラグインがインストールされていません。\n" + program +
          ": Debian パッケージ " VELKAR_WAYLAND_PACKAGE " をインストールするか、QT_QPA_PLATFORM=xcb " + program +
          " で X サーバー (XWayland) に表示してください。\n" + program + ": there is a Wayland display (" +
          waylandDisplay +
          "), but Qt's Wayland platform plugin is not installed.\n"
          "  Install the Debian package " VELKAR_WAYLAND_PACKAGE ", or use the desktop's X server (XWayland):\n"
          "    QT_QPA_PLATFORM=xcb " +
          program + "\n");
}

// Whether Qt would find its Wayland platform plugin: in a "platforms" folder
// of its plugin paths, or in the folder that QT_QPA_PLATFORM_PLUGIN_PATH
// names.
bool WaylandPluginInstalled()
{
    QStringList folders;
    for (const QString &path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    if (IsSet("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    }
    for (const QString &folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*")}, QDir::Files).isEmpty()) {
            return true;
        }
    }
    return false;
}

// The platforms named in the environment that could not be opened.
std::string DisplaysTried()
{
    std::string tried;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (IsSet(name)) {
            tried += (tried.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
        }
    }
    return tried.empty() ? std::string("the display could not be opened") : "the display could not be opened: " + tried;
}

QtMessageHandler g_previous = nullptr;

void StartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // No platform plugin could start: nothing to show a box on.
        Print(Program() + ": " + message.toStdString() + "\n");
        const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
        const bool waylandTried = platforms.isEmpty() || platforms.contains("wayland");
        if (IsSet("WAYLAND_DISPLAY") && waylandTried && !WaylandPluginInstalled()) {
            PrintNoWaylandPlugin(std::getenv("WAYLAND_DISPLAY"));
        } else {
            PrintNoDisplay(DisplaysTried());
        }
        std::_Exit(2);
    }
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
}

} // namespace

DisplayGuard::DisplayGuard()
{
    g_previous = qInstallMessageHandler(StartupMessage);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(g_previous);
}

bool CheckDisplay()
{
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        return true;
    }
    PrintNoDisplay("DISPLAY is not set");
    return false;
}

void PreferXServer(bool platformOnCommandLine)
{
    if (platformOnCommandLine || IsSet("QT_QPA_PLATFORM") || !IsSet("DISPLAY")) {
        return;
    }
    // Qt tries the platforms of the list in turn: a DISPLAY left over from
    // elsewhere, or an XWayland that did not start, still leaves the
    // Wayland display.
    setenv("QT_QPA_PLATFORM", IsSet("WAYLAND_DISPLAY") ? "xcb;wayland" : "xcb", 1);
}

void LoadToolkitTranslations()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace platform
