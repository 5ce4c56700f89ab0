// Long use: ten thousand calculate and clear commands through the real
// window's key events, with the peak and current memory after each thousand.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen long_use [count]
#include "platform/memory_window.h"
#include "platform/qt/qt_message_box.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/support/window_facts.h"
#include "window/frm_main_description.h"
#include "window/qt_frm_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// VmHWM and VmRSS from /proc, in KiB.
std::pair<long, long> Memory()
{
    std::ifstream status("/proc/self/status");
    long peak = 0;
    long now = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            peak = std::stol(line.substr(6));
        } else if (line.rfind("VmRSS:", 0) == 0) {
            now = std::stol(line.substr(6));
        }
    }
    return {peak, now};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    platform::QtMessageBoxHost host;
    platform::SetMessageBoxHost(&host);
    QApplication::setQuitOnLastWindowClosed(false);

    // The start-up version box is closed as soon as it is up.
    // Any later box would be a fault: it is closed too, and counted.
    QTimer closer;
    int shownBoxes = 0;
    QObject::connect(&closer, &QTimer::timeout, [&shownBoxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++shownBoxes;
            box->accept();
        }
    });
    closer.start(5);
    window::QtFrmMain frm;
    frm.Start();
    if (!QTest::qWaitForWindowActive(&frm.Form())) {
        std::fprintf(stderr, "the window never became active\n");
        return 1;
    }

    // The figures the window starts with, typed again after each clear; the
    // in-memory window says what they must give.
    const auto expected = platform::MakeMemoryWindow(window::FrmMainDescription());
    simulation::DoSimulation(*expected);
    const QString result = QString::fromStdU16String(expected->LabelNamed(simulation::kResultLabel).Caption());
    auto *clear = frm.Form().findChild<QPushButton *>("cmdClear");
    clear->click(); // start from empty boxes
    std::printf("commands  peak KiB  now KiB\n");
    for (int i = 1; i <= count; ++i) {
        for (const simulation::Input &input : simulation::kInputs) {
            const std::string name(input.box);
            auto *box = frm.Form().findChild<QLineEdit *>(QString::fromStdString(name));
            QTest::keyClicks(box, QString::fromStdU16String(support::Control(name).text));
        }
        QTest::keyClick(frm.Form().findChild<QLineEdit *>(simulation::kPeriodBox), Qt::Key_Return); // calculate
        if (frm.Form().findChild<QLabel *>(simulation::kResultLabel)->text() != result) {
            std::fprintf(stderr, "command %d: wrong result\n", i);
            return 1;
        }
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Return); // clear
        QCoreApplication::processEvents();
        if (i % 1000 == 0 || i == 1) {
            const auto [peak, now] = Memory();
            std::printf("%8d  %8ld  %7ld\n", i, peak, now);
            std::fflush(stdout);
        }
    }
    if (shownBoxes != 1) {
        std::fprintf(stderr, "%d boxes besides the start-up one\n", shownBoxes - 1);
        return 1;
    }
    return 0;
}
