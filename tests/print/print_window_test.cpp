// Prints the real window, by its menu keys. Run by the scripts beside it:
// print_to_pdf.sh prints through whatever printer CUPS offers as default and
// checks what lands on paper (largestButton tells it how large an image on
// the page may be) (each printing function prints one page, and
// every page must look like the first: the window with no input state at
// all); print_without_module.sh runs a copy of this program that has no print
// module beside it. staysResponsiveWhileTheServerIsSilent runs on its own.
#include "platform/print_failure.h"
#include "simulation/inputs.h"
#include "tests/support/gui_test.h"
#include "tests/support/window_facts.h"
#include "window/qt_frm_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QStringList InputBoxes()
{
    QStringList boxes;
    for (const std::string &name : support::InputBoxes()) {
        boxes << QString::fromStdString(name);
    }
    return boxes;
}

const QStringList kBoxes = InputBoxes();

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

// A print server that takes every connection and never answers, on a socket
// in a folder of its own. It accepts from the event loop.
class SilentServer {
public:
    SilentServer() : path_(folder_.filePath("cups.sock")), listener_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path_);
        if (!folder_.isValid() || listener_ < 0 || static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) {
            return;
        }
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            listen(listener_, 8) != 0) {
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            if (const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); connection >= 0) {
                connections_.push_back(connection);
            }
        });
    }

    ~SilentServer()
    {
        notifier_.reset();
        for (const int connection : connections_) {
            close(connection);
        }
        if (listener_ >= 0) {
            close(listener_);
        }
    }

    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool Listening() const { return notifier_ != nullptr; }
    const QString &Socket() const { return path_; }
    std::size_t Connections() const { return connections_.size(); }
    // Whether the client has sent something on connection `i`.
    bool Asked(std::size_t i) const
    {
        char byte = 0;
        return recv(connections_.at(i), &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }
    // Whether the client has closed connection `i`; what it sent is read
    // and dropped on the way.
    bool Closed(std::size_t i) const
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = recv(connections_.at(i), buffer, sizeof(buffer), MSG_DONTWAIT)) > 0) {
        }
        return got == 0;
    }

private:
    QTemporaryDir folder_;
    QString path_;
    int listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<int> connections_;
};

// Whether `part` is in `whole` in the same order, with anything in between.
bool IsSubsequence(const QStringList &part, const QStringList &whole)
{
    auto at = whole.begin();
    for (const QString &line : part) {
        at = std::find(at, whole.end(), line);
        if (at == whole.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

// What the program writes to standard error while it lives.
class StandardError {
public:
    StandardError() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardError()
    {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    StandardError(const StandardError &) = delete;
    StandardError &operator=(const StandardError &) = delete;

    QString Text() const
    {
        std::fflush(stderr);
        QFile file;
        if (!file.open(fileno(file_), QIODevice::ReadOnly) || !file.seek(0)) {
            return {};
        }
        return QString::fromUtf8(file.readAll());
    }

private:
    std::FILE *file_;
    int saved_;
};

// A port on 127.0.0.1 that refuses every connection: bound, but not
// listening.
class RefusingPort {
public:
    RefusingPort() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (bind(socket_, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
            getsockname(socket_, reinterpret_cast<sockaddr *>(&address), &size) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() { close(socket_); }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    int Port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// ipp_server.py on a socket of its own, in one of its modes; what it heard
// is in its log.
class IppServer {
public:
    IppServer(const QString &folder, const QString &mode) : socket_(folder + "/ipp.sock"), log_(folder + "/ipp.log")
    {
        process_.start("/usr/bin/python3", {VELKAR_IPP_SERVER, socket_, log_, mode});
    }
    ~IppServer()
    {
        process_.terminate();
        process_.waitForFinished();
    }
    IppServer(const IppServer &) = delete;
    IppServer &operator=(const IppServer &) = delete;

    bool Listening() const { return Heard().contains("listening"); }
    const QString &Socket() const { return socket_; }
    QStringList Heard() const
    {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList{};
    }

private:
    QString socket_;
    QString log_;
    QProcess process_;
};

} // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<support::RunningWindow> window_;

    platform::QtForm &Form() { return window_->Form(); }
    BoxCloser &Closer() { return window_->Boxes(); }
    QLineEdit *Box(const QString &name) { return Form().findChild<QLineEdit *>(name); }
    QLabel *Result() { return Form().findChild<QLabel *>(simulation::kResultLabel); }

    // While a job is out the window still takes keys: a new own funds,
    // calculated by Enter.
    void TypeOwnFundsAndCalculate()
    {
        QLineEdit *box = Box(simulation::kDepositBox);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "3000");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(Result()->text(), QString("9,175"));
    }

    QAction *PrintCommand() { return qobject_cast<QAction *>(Form().Control("mnuFilePrint")); }
    QImage OnScreen() { return Form().ClientArea()->grab().toImage(); }

    // Everything of the window that printing must leave as it was. The focus
    // is the window's own: the offscreen platform may leave the application's
    // activation on a menu that has closed.
    QStringList State()
    {
        QWidget *focus = Form().focusWidget();
        QStringList state{"focus: " + (focus != nullptr ? focus->objectName() : QString("none"))};
        for (const QString &name : kBoxes) {
            const QLineEdit *box = Box(name);
            state << QString("%1: '%2' cursor %3 selection %4 '%5' undo %6 redo %7")
                         .arg(name, box->text())
                         .arg(box->cursorPosition())
                         .arg(box->selectionStart())
                         .arg(box->selectedText())
                         .arg(box->isUndoAvailable())
                         .arg(box->isRedoAvailable());
        }
        state << QString(simulation::kResultLabel) + ": " + Result()->text();
        return state;
    }

    // While a job is out: 印刷 cannot be chosen and the cursor says so.
    bool JobOut()
    {
        const QCursor *cursor = QApplication::overrideCursor();
        const bool busy = cursor != nullptr && cursor->shape() == Qt::BusyCursor;
        if (busy == PrintCommand()->isEnabled()) {
            qWarning() << "busy cursor" << busy << "but print command enabled" << PrintCommand()->isEnabled();
        }
        return busy && !PrintCommand()->isEnabled();
    }
    bool NoJobOut() { return QApplication::overrideCursor() == nullptr && PrintCommand()->isEnabled(); }

    // The window active again, as a click on it makes it: the offscreen
    // platform may leave the activation on a menu that has closed, and a
    // window that is not active takes no access keys.
    void Activate()
    {
        Form().activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &Form());
    }

    // ファイル > 印刷(&P), by the keys a user presses.
    void PrintByKeys()
    {
        Closer().Clear();
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Form(), Qt::Key_F,
                        Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QTRY_VERIFY(QApplication::activeWindow() == &Form());
    }

    // The same with the mouse. Alt takes the focus to the menu bar and its
    // selection off a box; a click keeps both.
    void PrintByMouse()
    {
        Closer().Clear();
        QMenuBar *bar = Form().menuBar();
        auto *file = Form().findChild<QMenu *>("mnuFile");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(QApplication::activePopupWidget() == file);
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(PrintCommand()).center());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QTRY_VERIFY(QApplication::activeWindow() == &Form());
    }

    // Prints, waits until the job has gone out and checks that no box came
    // up and the window is as it was.
    void PrintsQuietly(void (PrintWindowTest::*print)())
    {
        const QStringList before = State();
        (this->*print)();
        QCOMPARE(State(), before);
        QTRY_VERIFY_WITH_TIMEOUT(NoJobOut(), 60000);
        for (const BoxCloser::Seen &box : Closer().Boxes()) {
            qWarning() << "unexpected box:" << box.text;
        }
        QVERIFY(Closer().Boxes().empty());
        QCOMPARE(State(), before);
    }

    // The window as the reference page shows it, for a check that the state
    // a test sets up does show on the screen.
    QImage Unfocused()
    {
        if (QApplication::focusWidget() != nullptr) {
            QApplication::focusWidget()->clearFocus();
        }
        return OnScreen();
    }

    // A print that ends in a warning: it comes after the job, which changed
    // nothing, and 印刷 is there again.
    void WarnsAfterTheJob(const QString &warning)
    {
        const QStringList before = State();
        PrintByKeys();
        // A server that never answers has failed after a minute.
        QTRY_COMPARE_WITH_TIMEOUT(Closer().Boxes().size(), std::size_t{1}, 90000);
        const BoxCloser::Seen &seen = Closer().Boxes()[0];
        QCOMPARE(seen.text, warning);
        QCOMPARE(seen.title, Form().windowTitle());
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY(NoJobOut());
        QTRY_COMPARE(State(), before);
    }

private slots:
    void initTestCase()
    {
        // A steady caret: it must not blink out of a grab by chance.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    // Every page shows a result: the one the example figures give.
    void init()
    {
        window_ = std::make_unique<support::RunningWindow>();
        QVERIFY(window_->Start());
        QCOMPARE(Closer().Boxes().size(), std::size_t{1}); // the version box
        QTest::keyClick(Box(simulation::kDepositBox), Qt::Key_Return);
        QCOMPARE(Result()->text(), QString("6,675"));
        QVERIFY(NoJobOut());
    }

    void cleanup() { window_.reset(); }

    // The reference page.
    void printsTheWindowUnfocused()
    {
        Unfocused();
        PrintsQuietly(&PrintWindowTest::PrintByMouse);
    }

    void printsWithoutTheCaretWhileTyping()
    {
        const QImage unfocused = Unfocused();
        QLineEdit *box = Box(simulation::kDepositBox);
        // The same keys twice, printing only the second time: what the user
        // types next and undoes must come out the same.
        QStringList undone[2];
        for (const bool print : {false, true}) {
            box->setText("500");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, "500");
            if (print) {
                QVERIFY(OnScreen() != unfocused); // the caret
                PrintsQuietly(&PrintWindowTest::PrintByKeys);
            }
            QTest::keyClicks(box, "0");
            QStringList &texts = undone[print ? 1 : 0];
            texts << box->text();
            while (box->isUndoAvailable() && texts.size() < 10) {
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
                texts << box->text();
            }
        }
        QCOMPARE(undone[1], undone[0]);
    }

    void printsWithoutTheSelection()
    {
        const QImage unfocused = Unfocused();
        // Selected from the end back to the start: the cursor stands at 0.
        QLineEdit *box = Box(simulation::kMonthlyBox);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(OnScreen() != unfocused);
        PrintsQuietly(&PrintWindowTest::PrintByMouse);
    }

    void printsWithoutTheFocusFrame()
    {
        const QImage unfocused = Unfocused();
        Box(simulation::kPeriodBox)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdClear"));
        QVERIFY(OnScreen() != unfocused);
        PrintsQuietly(&PrintWindowTest::PrintByKeys);
    }

    // The page shows the window as it was when 印刷 was chosen, not when the
    // print server answered: the figures typed before the job's thread is
    // heard from stay off it. Its page is the reference page.
    void printsTheWindowAsItWasWhenAskedFor()
    {
        Unfocused();
        const QStringList before = State();
        Closer().Clear();
        // The menu command itself, then keys, with no event in between.
        PrintCommand()->trigger();
        QCOMPARE(State(), before);
        QVERIFY(JobOut());
        TypeOwnFundsAndCalculate();
        QTRY_VERIFY_WITH_TIMEOUT(NoJobOut(), 60000);
        QVERIFY(Closer().Boxes().empty());
    }

    // For print_to_pdf.sh: the largest button face, in pixels at 96 dpi.
    void largestButton()
    {
        QSize largest;
        for (const QPushButton *button : Form().findChildren<QPushButton *>()) {
            largest = largest.expandedTo(button->size());
        }
        QVERIFY(!largest.isEmpty());
        qInfo("largest button: %d %d", largest.width(), largest.height());
    }

    // Run on its own, while the default printer refuses jobs.
    void refusedJobWarnsAndChangesNothing()
    {
        QLineEdit *box = Box(simulation::kRateBox);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "5");
        WarnsAfterTheJob(QString::fromStdU16String(platform::kPrintFailure));
    }

    // Run from a copy of this program in a folder whose print module is
    // missing or cannot be loaded: the warning names the module, not a
    // printer.
    void missingModuleIsNamed()
    {
        const QString module = QCoreApplication::applicationDirPath() + "/" VELKAR_PRINT_MODULE;
        WarnsAfterTheJob(QString::fromStdU16String(platform::PrintModuleMissing(module.toStdString())));
    }

    // A print that fails tells why on standard error, after the server's
    // name: the print system's reason where the server gave one, the
    // connection's where it failed. A job that the server created and that
    // could not be sent is cancelled there.
    void namesTheReasonOfAFailure_data()
    {
        QTest::addColumn<QString>("server"); // ipp_server.py's mode, or none at all
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("heard"); // by the server, at the end of its log
        QTest::newRow("no server") << QString("none") << QString(std::strerror(ENOENT)) << QStringList{};
        QTest::newRow("the connection refused")
            << QString("refusing") << QString(std::strerror(ECONNREFUSED)) << QStringList{};
        QTest::newRow("the connection closed")
            << QString("hang-up") << QString(std::strerror(EPIPE)) << QStringList{"CUPS-Get-Default"};
        QTest::newRow("the document refused") << QString("refuse") << QString("the printer's disk is full")
                                              << QStringList{"Create-Job", "Send-Document 77", "Cancel-Job 77"};
    }

    void namesTheReasonOfAFailure()
    {
        QFETCH(QString, server);
        QFETCH(QString, reason);
        QFETCH(QStringList, heard);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::optional<IppServer> ipp;
        QString socket = folder.filePath("none.sock");
        const RefusingPort refusing;
        if (server == "refusing") {
            socket = QString("127.0.0.1:%1").arg(refusing.Port());
        } else if (server != "none") {
            ipp.emplace(folder.path(), server);
            QTRY_VERIFY(ipp->Listening());
            socket = ipp->Socket();
        }
        support::GuiFixture fixture;
        fixture.SetEnvironment("CUPS_SERVER", QFile::encodeName(socket));
        const StandardError standardError;
        WarnsAfterTheJob(QString::fromUtf16(platform::kPrintFailure));
        const QString said = standardError.Text();
        QVERIFY2(
            said.startsWith(
                QString("%1: 印刷できませんでした: %2: %3\n").arg(QCoreApplication::applicationName(), socket, reason)),
            qPrintable(said));
        if (ipp) {
            // In this order, among whatever else the server heard.
            QTRY_VERIFY(IsSubsequence(heard, ipp->Heard()));
        }
    }

    // A server that takes the connection and then never answers has failed
    // after a minute, as libcups decides: the warning, and that reason, not
    // one that libcups' next step made up (there being no default printer).
    void namesASilentServer()
    {
        const SilentServer server;
        QVERIFY(server.Listening());
        support::GuiFixture fixture;
        fixture.SetEnvironment("CUPS_SERVER", QFile::encodeName(server.Socket()));
        const StandardError standardError;
        WarnsAfterTheJob(QString::fromUtf16(platform::kPrintFailure));
        const QString said = standardError.Text();
        QVERIFY2(said == QString("%1: 印刷できませんでした: %2: 60 秒待っても応答がありません\n")
                             .arg(QCoreApplication::applicationName(), server.Socket()),
                 qPrintable(said));
    }

    // A print server that takes the connection and never answers: the window
    // goes on repainting and taking keys while the job waits, and 終了 ends
    // it at once.
    void staysResponsiveWhileTheServerIsSilent()
    {
        const SilentServer server;
        QVERIFY(server.Listening());
        support::GuiFixture fixture;
        fixture.SetEnvironment("CUPS_SERVER", QFile::encodeName(server.Socket()));

        PrintByKeys();
        QTRY_COMPARE(server.Connections(), std::size_t{1});
        QTRY_VERIFY(server.Asked(0)); // the job's first request
        QVERIFY(JobOut());

        // Keys: a new figure, calculated by Enter, and drawn.
        PaintCounter boxPaints(Box(simulation::kDepositBox));
        PaintCounter resultPaints(Result());
        TypeOwnFundsAndCalculate();
        QLineEdit *box = Box(simulation::kDepositBox);
        QTRY_VERIFY(boxPaints.Count() > 0 && resultPaints.Count() > 0);
        // The menu opens, and P there starts no second job.
        Activate();
        QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

        // All that while the same job still waited for the server.
        QVERIFY(JobOut());
        QCOMPARE(server.Connections(), std::size_t{1});
        QVERIFY(!server.Closed(0));
        QCOMPARE(Closer().Boxes().size(), std::size_t{0});

        // 終了: the window goes, and with it the job and its connection.
        Activate();
        QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!Form().isVisible());
        window_.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(server.Closed(0));
    }
};

VELKAR_GUI_TEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
