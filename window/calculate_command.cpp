#include "window/calculate_command.h"

#include "platform/memory_window.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "window/frm_main_description.h"

#include <cstdlib>
#include <string>

namespace window {
namespace {

// The warning box of the window, as a line on standard error.
class ErrorStreamBoxes final : public platform::MessageBoxHost {
public:
    explicit ErrorStreamBoxes(std::FILE *err) : err_(err), previous_(platform::SetMessageBoxHost(this)) {}
    ~ErrorStreamBoxes() override { platform::SetMessageBoxHost(previous_); }
    ErrorStreamBoxes(const ErrorStreamBoxes &) = delete;
    ErrorStreamBoxes &operator=(const ErrorStreamBoxes &) = delete;

    void Show(const std::u16string &prompt, platform::MessageBoxStyle /*style*/,
              const std::u16string & /*title*/) override
    {
        const std::string line = platform::ToUtf8(prompt) + "\n";
        std::fwrite(line.data(), 1, line.size(), err_);
        shown_ = true;
    }
    bool Shown() const { return shown_; }

private:
    std::FILE *err_;
    platform::MessageBoxHost *previous_;
    bool shown_ = false;
};

} // namespace

int RunCalculate(const std::vector<std::string_view> &figures, std::FILE *out, std::FILE *err)
{
    if (figures.size() != simulation::kInputs.size()) {
        std::fprintf(stderr, "velkar: %zu figures for %zu input boxes\n", figures.size(), simulation::kInputs.size());
        std::abort();
    }
    const auto window = platform::MakeMemoryWindow(FrmMainDescription());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        window->TextBoxNamed(simulation::kInputs[i].box).SetText(platform::FromUtf8(figures[i]));
    }

    ErrorStreamBoxes warnings(err);
    simulation::DoSimulation(*window);
    if (warnings.Shown()) {
        return 1;
    }
    const std::string result = platform::ToUtf8(window->LabelNamed(simulation::kResultLabel).Caption()) + "\n";
    std::fwrite(result.data(), 1, result.size(), out);
    return 0;
}

} // namespace window
