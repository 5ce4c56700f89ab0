// How long the window goes without a frame while it prints to a print server
// that takes the connection and never answers. Each round starts the real
// window, asks for a repaint every millisecond, opens the File menu by its
// keys and closes it, first with Escape (the floor: what closing the menu
// costs anyway), then with P (印刷), and keeps the event loop running for a
// second after each while the job waits; then the window is closed, which
// ends the waiting job. It reports, per round, the longest time between two
// frames from 0.1 s before the key to 1 s after it, how long the key took,
// and how long closing the window took. Then what a print costs the user
// interface's thread when the server does answer: recording the window and
// drawing the page. Target: no frame later than 100 ms.
// Run: QT_QPA_PLATFORM=offscreen build/bench/print_frames [rounds]
// (or on X with a window manager: tests/support/x_session.sh build/bench/print_frames)
#include "platform/qt/form_page.h"
#include "tests/support/gui_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Listens and never accepts: the kernel completes each connection and takes
// the request, and no answer ever comes.
class SilentSocket {
public:
    explicit SilentSocket(const QByteArray &path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(),
                    std::min(static_cast<std::size_t>(path.size()), sizeof(address.sun_path) - 1));
        ok_ =
            fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 && listen(fd_, 64) == 0;
    }
    ~SilentSocket()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SilentSocket(const SilentSocket &) = delete;
    SilentSocket &operator=(const SilentSocket &) = delete;
    bool Ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = false;
};

// The times, in ms since `clock` started, at which `widget` was painted.
class Frames : public QObject {
public:
    Frames(QWidget *widget, const QElapsedTimer &clock) : clock_(clock) { widget->installEventFilter(this); }
    const std::vector<double> &Times() const { return times_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            times_.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &clock_;
    std::vector<double> times_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Max(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void RunFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

struct Keys {
    double longestGap = 0; // ms between two frames
    double key = 0;        // ms the key took
    int frames = 0;
};

// Opens the File menu and closes it with `key`, with frames asked for all
// the while.
Keys CloseMenuWith(QWidget *client, Qt::Key key)
{
    QElapsedTimer clock;
    clock.start();
    Frames frames(client, clock);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, client, [client] { client->update(); });
    repaint.start(1);
    RunFor(300);
    QTest::keyClick(client->window(), Qt::Key_F, Qt::AltModifier);
    RunFor(100);
    QWidget *menu = QApplication::activePopupWidget();
    if (menu == nullptr) {
        std::fprintf(stderr, "the File menu did not open\n");
        std::exit(1);
    }
    Keys keys;
    const double pressed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QTest::keyClick(menu, key);
    keys.key = static_cast<double>(clock.nsecsElapsed()) / 1e6 - pressed;
    RunFor(1000);
    repaint.stop();
    double previous = -1;
    for (const double time : frames.Times()) {
        if (time >= pressed - 100 && time <= pressed + 1000) {
            if (previous >= 0) {
                keys.longestGap = std::max(keys.longestGap, time - previous);
            }
            ++keys.frames;
        }
        previous = time;
    }
    return keys;
}

struct Round {
    Keys escape;
    Keys print;
    double close = 0; // ms closing the window took
};

Round PrintOnce()
{
    Round round;
    auto window = std::make_unique<support::RunningWindow>();
    if (!window->Start()) {
        std::fprintf(stderr, "the window did not start\n");
        std::exit(1);
    }
    QWidget *client = window->Form().ClientArea();
    round.escape = CloseMenuWith(client, Qt::Key_Escape);
    window->Form().activateWindow();
    RunFor(100);
    round.print = CloseMenuWith(client, Qt::Key_P);
    if (QApplication::overrideCursor() == nullptr) {
        std::fprintf(stderr, "no job was waiting: is the print module there?\n");
        std::exit(1);
    }
    QElapsedTimer closing;
    closing.start();
    window.reset();
    round.close = static_cast<double>(closing.nsecsElapsed()) / 1e6;
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    support::PrepareGuiEnvironment();
    QApplication app(argc, argv);
    const support::GuiSession session;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath("cups.sock"));
    const SilentSocket server(path);
    if (!folder.isValid() || !server.Ok()) {
        std::fprintf(stderr, "no socket for the silent server\n");
        return 1;
    }
    qputenv("CUPS_SERVER", path);

    std::printf("platform %s, %d rounds; times in ms\n", qPrintable(QGuiApplication::platformName()), rounds);
    std::printf("round  longest gap: Escape  印刷   key: Escape  印刷   closing the window\n");
    std::vector<double> floors;
    std::vector<double> gaps;
    std::vector<double> keys;
    std::vector<double> closes;
    for (int i = 0; i < rounds; ++i) {
        const Round round = PrintOnce();
        std::printf("%5d  %19.1f  %5.1f  %11.1f  %5.1f  %18.1f\n", i + 1, round.escape.longestGap,
                    round.print.longestGap, round.escape.key, round.print.key, round.close);
        floors.push_back(round.escape.longestGap);
        gaps.push_back(round.print.longestGap);
        keys.push_back(round.print.key);
        closes.push_back(round.close);
    }
    std::printf("longest gap between frames while the job waits: median %.1f, worst %.1f (target: at most 100);\n"
                "  closing the menu with Escape instead: median %.1f, worst %.1f; ratio of the medians %.2f\n",
                Median(gaps), Max(gaps), Median(floors), Max(floors), Median(gaps) / Median(floors));
    std::printf("the print key: median %.1f, worst %.1f; closing the window with the job waiting: median %.1f, "
                "worst %.1f\n",
                Median(keys), Max(keys), Median(closes), Max(closes));

    // What the user interface's thread does for a print the server answers:
    // the record when 印刷 is chosen, the page when the paper is known.
    support::RunningWindow window;
    window.Start();
    QWidget *client = window.Form().ClientArea();
    std::vector<double> records;
    std::vector<double> pages;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QPicture record = platform::RecordContent(*client);
        records.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const QByteArray page = platform::DrawPage(record, {21000, 29700, 340, 340, 340, 340});
        pages.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (page.isEmpty()) {
            std::fprintf(stderr, "no page\n");
            return 1;
        }
    }
    std::printf("recording the window: median %.2f, worst %.2f; drawing the page: median %.2f, worst %.2f\n",
                Median(records), Max(records), Median(pages), Max(pages));
    return 0;
}
