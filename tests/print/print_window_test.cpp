// Prints the real window through whatever printer CUPS offers as default;
// the script around it checks what lands.
#include "../gui/box_closer.h"

#include "platform/qt/qt_message_box.h"
#include "window/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class PrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void printsWithoutAnyBox()
    {
        platform::QtMessageBoxHost host;
        platform::SetMessageBoxHost(&host);
        QApplication::setQuitOnLastWindowClosed(false);
        window::FrmMain frm;
        BoxCloser closer;
        frm.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&frm.Form()));
        QCOMPARE(closer.Boxes().size(), std::size_t{1}); // the version box
        closer.Clear();

        qobject_cast<QAction *>(frm.Form().Control("mnuFilePrint"))->trigger();
        QTest::qWait(100);
        for (const BoxCloser::Seen &box : closer.Boxes()) {
            qWarning() << "unexpected box:" << box.text;
        }
        QVERIFY(closer.Boxes().empty());
        QCOMPARE(frm.Form().findChild<QLineEdit *>("txtDeposit")->text(), QString("500"));
        platform::SetMessageBoxHost(nullptr);
    }
};

QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
