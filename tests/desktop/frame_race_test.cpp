// Warnings closed while the frame thread is inside the callback of their
// last frame, natively on Wayland: run by gnome_session.sh frame-race, with
// stall_frame_thread preloaded to hold that thread there. The boxes are the
// program's own (QtMessageBoxHost); each is closed by its OK button right
// after the button was drawn pressed, as a click does, so that its last
// frame's callback is on its way when it closes. Exit 0 when every box
// closed and the program is still up.
#include "platform/message_box.h"
#include "platform/qt/close_after_frame.h"
#include "platform/qt/qt_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <random>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fprintf(stderr, "FAIL: not on Wayland but on %s\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    platform::QtMessageBoxHost host;
    platform::SetMessageBoxHost(&host);
    // The window goes as the program's does: closed, after its last frame.
    QWidget window;
    window.resize(320, 200);
    platform::CloseAfterLastFrame(&window);
    window.show();

    constexpr int kBoxes = 40;
    std::mt19937 random(27);
    int closed = 0;
    // While a box is up: press its button, which draws it, then click it
    // within a frame.
    std::function<void()> closeSoon = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) {
            QTimer::singleShot(10, &window, closeSoon);
            return;
        }
        QAbstractButton *ok = box->buttons().first();
        ok->setDown(true);
        ok->repaint();
        QTimer::singleShot(static_cast<int>(random() % 20), ok, [ok] { ok->click(); });
    };
    QTimer::singleShot(200, &window, [&] {
        for (int i = 0; i < kBoxes; ++i) {
            QTimer::singleShot(30 + static_cast<int>(random() % 30), &window, closeSoon);
            platform::ShowMessageBox(u"計算可能な年利の範囲は 1～10％ です", platform::MessageBoxStyle::Warning,
                                     u"title");
            ++closed;
        }
        window.close();
    });
    QApplication::exec();
    platform::SetMessageBoxHost(nullptr);
    std::fprintf(stderr, "%d of %d boxes closed\n", closed, kBoxes);
    return closed == kBoxes ? 0 : 1;
}
