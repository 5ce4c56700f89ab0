/*
 * Polls every 5 ms for an active modal message box, records what it shows, then closes it, at most
 * one box per tick.
 */
#include "tests/support/box_closer.h"

#include <QAbstractButton>
#include <QApplication>

BoxCloser::BoxCloser(std::function<bool()> mainWindowVisible) : mainWindowVisible_(std::move(mainWindowVisible))
{
    connect(&timer_, &QTimer::timeout, this, &BoxCloser::Poll);
    timer_.start(5);
}

void BoxCloser::Poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    // Everything is read before the click, since the box may be gone once it has closed.
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                     mainWindowVisible_(), box->windowIcon()});
    box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click() : box->reject();
}
