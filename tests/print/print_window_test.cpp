// Prints the real window, by its menu keys, through whatever printer CUPS
// offers as default; print_to_pdf.sh around it checks what lands on paper.
// Each printing function prints one page, and every page must look like the
// first: the window with no input state at all.
#include "simulation/inputs.h"
#include "tests/support/gui_test.h"
#include "tests/support/window_facts.h"
#include "window/frm_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleHints>
#include <QtTest>

#include <memory>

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

} // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<support::RunningWindow> window_;

    platform::QtForm &Form() { return window_->Form(); }
    BoxCloser &Closer() { return window_->Boxes(); }
    QLineEdit *Box(const QString &name) { return Form().findChild<QLineEdit *>(name); }
    QImage OnScreen() { return Form().ClientArea()->grab().toImage(); }

    // Everything of the window that printing must leave as it was.
    QStringList State()
    {
        QWidget *focus = QApplication::focusWidget();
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
        state << QString(simulation::kResultLabel) + ": " +
                     Form().findChild<QLabel *>(simulation::kResultLabel)->text();
        return state;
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
        auto *print = qobject_cast<QAction *>(Form().Control("mnuFilePrint"));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(print).center());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QTRY_VERIFY(QApplication::activeWindow() == &Form());
    }

    // Prints and checks that no box came up and the window is as it was.
    void PrintsQuietly(void (PrintWindowTest::*print)())
    {
        const QStringList before = State();
        (this->*print)();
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

private slots:
    void initTestCase()
    {
        // A steady caret: it must not blink out of a grab by chance.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void init()
    {
        window_ = std::make_unique<support::RunningWindow>();
        QVERIFY(window_->Start());
        QCOMPARE(Closer().Boxes().size(), std::size_t{1}); // the version box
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

    // Run on its own, while the default printer refuses jobs.
    void refusedJobWarnsAndChangesNothing()
    {
        QLineEdit *box = Box(simulation::kRateBox);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "5");
        const QStringList before = State();
        PrintByKeys();
        QTRY_COMPARE(Closer().Boxes().size(), std::size_t{1});
        const BoxCloser::Seen &seen = Closer().Boxes()[0];
        QCOMPARE(seen.text,
                 QString("ウィンドウを印刷できませんでした。\nプリンターが設定されているか、接続されているかを確"
                         "認してください。"));
        QCOMPARE(seen.title, Form().windowTitle());
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QTRY_COMPARE(State(), before);
    }
};

VELKAR_GUI_TEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
