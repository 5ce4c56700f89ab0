#include "platform/qt/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

void PrintNoDisplay(const char *reason)
{
    std::fprintf(stderr,
                 "velkar: 画面（グラフィカルなディスプレイ）が見つかりません。\n"
                 "velkar: a graphical display is needed, and none was found (%s).\n"
                 "  Start it from a desktop session, or under a virtual display:\n"
                 "    xvfb-run velkar\n",
                 reason);
}

QtMessageHandler g_previous = nullptr;

void StartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // The platform plugin could not start: nothing to show a box on.
        std::fprintf(stderr, "velkar: %s\n", qPrintable(message));
        PrintNoDisplay("the display could not be opened");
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
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        return true;
    }
    PrintNoDisplay("DISPLAY is not set");
    return false;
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
