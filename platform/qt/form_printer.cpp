#include "platform/qt/form_printer.h"

#include "platform/module.h"
#include "platform/qt/print_module.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace platform {
namespace {

// Takes the focus and the text selections off `content` for as long as it
// lives, and puts them back as they were: the input state belongs on the
// screen, not on paper.
class InputStateSetAside {
public:
    explicit InputStateSetAside(QWidget &content)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == &content || content.isAncestorOf(focus))) {
            focus_ = focus;
        }
        for (QLineEdit *edit : content.findChildren<QLineEdit *>()) {
            boxes_.push_back({edit, edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()});
        }
        if (focus_ != nullptr) {
            focus_->clearFocus();
        }
        for (const Box &box : boxes_) {
            if (box.edit != nullptr) {
                box.edit->deselect();
            }
        }
    }

    ~InputStateSetAside()
    {
        // A reason that neither selects the whole text nor moves the cursor.
        if (focus_ != nullptr) {
            focus_->setFocus(Qt::OtherFocusReason);
        }
        for (const Box &box : boxes_) {
            if (box.edit == nullptr) {
                continue;
            }
            if (box.selectionLength > 0) {
                // The cursor stays at the end the selection was made towards.
                const int end = box.selectionStart + box.selectionLength;
                if (box.cursor == box.selectionStart) {
                    box.edit->setSelection(end, -box.selectionLength);
                } else {
                    box.edit->setSelection(box.selectionStart, box.selectionLength);
                }
            } else if (box.edit->cursorPosition() != box.cursor) {
                box.edit->setCursorPosition(box.cursor);
            }
        }
    }

    InputStateSetAside(const InputStateSetAside &) = delete;
    InputStateSetAside &operator=(const InputStateSetAside &) = delete;

private:
    struct Box {
        QPointer<QLineEdit> edit;
        int cursor;
        int selectionStart;
        int selectionLength;
    };

    QPointer<QWidget> focus_;
    std::vector<Box> boxes_;
};

} // namespace

QImage GrabContent(QWidget &content)
{
    const InputStateSetAside setAside(content);
    return content.grab().toImage();
}

bool PrintImage(const QImage &image)
{
    // Qt's printing and the print system's library are loaded on the first
    // print only: start-up never needs them. The module lies beside the
    // code that loads it.
    static const PrintEntry print = [] {
        Dl_info self{};
        std::filesystem::path folder;
        if (dladdr(reinterpret_cast<void *>(&PrintImage), &self) != 0 && self.dli_fname != nullptr &&
            std::filesystem::path(self.dli_fname).is_absolute()) {
            folder = std::filesystem::path(self.dli_fname).parent_path();
        } else {
            std::error_code error;
            folder = ProgramFile(error).parent_path();
        }
        std::string error;
        void *entry = LoadModuleEntry(folder / kPrintModule, kPrintEntry, &error);
        if (entry == nullptr) {
            std::fprintf(stderr, "velkar: %s\n", error.c_str());
        }
        return reinterpret_cast<PrintEntry>(entry);
    }();
    return print != nullptr && print(&image);
}

} // namespace platform
