#pragma once

#include "platform/memory_window.h"
#include "platform/message_box.h"
#include "window/command_line.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The window's warning boxes as lines on a stream while this lives.
class WarningLines final : private platform::MessageBoxHost {
public:
    explicit WarningLines(std::FILE *stream);
    ~WarningLines() override;
    WarningLines(const WarningLines &) = delete;
    WarningLines &operator=(const WarningLines &) = delete;

private:
    void Show(const std::u16string &prompt, platform::MessageBoxStyle style, const std::u16string &title) override;

    std::FILE *stream_;
    platform::MessageBoxHost *previous_;
};

// The calculate command without a window: an in-memory window made once from
// the window's own description. Figures are typed, as given and uncut, into
// its input boxes (simulation::kInputs gives their order, also the tab
// order), and DoSimulation runs on it. A figure out of range shows the
// window's warning box: have a WarningLines in place.
class WindowCalculation {
public:
    WindowCalculation();

    // Types all five figures, then calculates.
    std::optional<double> Run(const std::vector<std::string_view> &figures);

    // Types one figure into the box of kInputs[input].
    void Type(std::size_t input, const std::u16string &text);
    // Runs the calculate command on what the boxes hold. Its write-back
    // leaves each box with a text that reads as the same value, so a figure
    // typed once stands for every later run. Returns the price before its
    // fraction is dropped, in 万円; nothing when a figure was out of range.
    std::optional<double> Calculate();

    // After a calculation, what the window shows: the result, and a figure's
    // box as the command wrote it back (UTF-8).
    std::string Result() const;
    std::string BoxText(std::size_t input) const;

private:
    std::unique_ptr<platform::MemoryWindow> window_;
    // Its input boxes in kInputs' order and its result, looked up once: the
    // in-memory window keeps its controls for as long as it lives.
    std::vector<platform::TextBox *> boxes_;
    platform::Label *result_;
};

// --calculate: the price as the window shows it on `out`; with --costs the
// price once the costs are paid and, on a second line, the costs; with
// --income the repayment-to-income lines. A warning's text goes to `err`.
// Returns the exit code: 0 for a result, 1 for a figure out of range.
int RunCalculate(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err);

} // namespace window
