#include "platform/qt/application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace platform {

bool CheckDisplay()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        return true;
    }
    std::fputs("velkar: 画面（グラフィカルなディスプレイ）が見つかりません。\n"
               "velkar: a graphical display is needed, and none was found (DISPLAY is not set).\n"
               "  Start it from a desktop session, or under a virtual display:\n"
               "    xvfb-run velkar\n",
               stderr);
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
