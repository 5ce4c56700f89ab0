#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// Closes every modal message box as soon as it is up and remembers what it
// showed, so that no test can hang on a box it did not expect.
class BoxCloser : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        int buttons;
        bool mainWindowVisible;
        QIcon windowIcon; // what the frame shows
    };

    explicit BoxCloser(std::function<bool()> mainWindowVisible = [] { return false; });

    const std::vector<Seen> &Boxes() const { return seen_; }
    void Clear() { seen_.clear(); }

private:
    void Poll();

    QTimer timer_;
    std::function<bool()> mainWindowVisible_;
    std::vector<Seen> seen_;
};
