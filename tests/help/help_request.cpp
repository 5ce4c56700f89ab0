// Stands in for the calculator in the viewer session test: each line on
// standard input is one request ("contents", "index" or "f1"), answered with
// the process id of the viewer that serves it (0 for none). Runs an event
// loop between requests, as the calculator does, and ends at the end of its
// input, leaving the viewer to run on.
#include "help/app_help.h"
#include "help/assistant_viewer.h"
#include "help/help_commands.h"
#include "help/help_file.h"
#include "help/help_files.h"
#include "help/help_viewer.h"

#include <QtCore/QSocketNotifier>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

void Handle(const std::string &request, const help::AssistantViewer &viewer)
{
    if (request == "contents") {
        help::HelpContents();
    } else if (request == "index") {
        help::HelpSearch();
    } else if (request == "f1") {
        help::RequestAppHelp();
    } else {
        std::cout << "unknown request" << std::endl;
        return;
    }
    std::cout << viewer.ViewerPid() << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_request <folder holding Velkar.qhc>\n");
        return 2;
    }
    help::SetHelpFolders({argv[1]});
    help::AssistantViewer viewer;
    help::SetHelpViewer(&viewer);
    help::SetAppHelpFile(help::kHelpFileName);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input.setEnabled(false);
            QGuiApplication::quit();
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            Handle(pending.substr(0, end), viewer);
            pending.erase(0, end + 1);
        }
    });
    const int result = QGuiApplication::exec();
    help::SetHelpViewer(nullptr);
    return result;
}
