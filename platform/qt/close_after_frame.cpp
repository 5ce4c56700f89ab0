#include "platform/qt/close_after_frame.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// A compositor that draws the window sends the frame's callback within a
// frame; one that does not draw it (hidden on another output) sends none.
constexpr int kFrameWaitMs = 1000;

class FrameGuard final : public QObject {
public:
    explicit FrameGuard(QWidget *widget) : QObject(widget), widget_(widget)
    {
        fallback_.setSingleShot(true);
        fallback_.setInterval(kFrameWaitMs);
        connect(&fallback_, &QTimer::timeout, this, &FrameGuard::Close);
        Watch();
        // The widget's window exists from its first show on.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_) {
            if (event->type() == QEvent::Show) {
                Watch();
            }
            return false;
        }
        if (watched != window_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Close:
            if (closing_) {
                return false;
            }
            if (!held_) {
                held_ = true;
                // No more frames: each one would start another callback.
                widget_->setUpdatesEnabled(false);
                window_->requestUpdate();
                fallback_.start();
            }
            return true;
        case QEvent::UpdateRequest:
            if (!held_) {
                return false;
            }
            if (!delivered_) {
                delivered_ = true;
                // The plugin handed the callback over under the window's
                // frame lock; asking again takes that lock, so the frame
                // thread has left the window when this returns.
                window_->requestUpdate();
                // Not from inside the plugin's own delivery, which the close
                // would destroy under it.
                QTimer::singleShot(0, this, &FrameGuard::Close);
            }
            return true;
        default:
            return false;
        }
    }

private:
    void Watch()
    {
        QWindow *window = widget_->windowHandle();
        if (window != nullptr && window != window_) {
            window_ = window;
            window->installEventFilter(this);
        }
    }

    void Close()
    {
        if (!held_ || widget_ == nullptr) {
            return;
        }
        fallback_.stop();
        closing_ = true;
        if (auto *dialog = qobject_cast<QDialog *>(widget_)) {
            // A dialog's own way out, which also ends its exec().
            dialog->done(dialog->result());
        } else {
            widget_->close();
        }
        closing_ = false;
        held_ = false;
        delivered_ = false;
        widget_->setUpdatesEnabled(true);
    }

    QPointer<QWidget> widget_;
    QPointer<QWindow> window_;
    QTimer fallback_;
    bool held_ = false;      // a close waits for the last frame
    bool delivered_ = false; // the last frame is delivered
    bool closing_ = false;   // the close that was held goes through
};

} // namespace

void CloseAfterLastFrame(QWidget *window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    new FrameGuard(window);
}

} // namespace platform
