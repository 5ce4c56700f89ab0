#include "window/do_clear.h"

#include "platform/memory_window.h"
#include "platform/text.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/window_facts.h"
#include "window/frm_main_description.h"

#include <gtest/gtest.h>

namespace {

TEST(DoClear, EmptiesTheBoxesShowsZeroAndFocusesOwnFunds)
{
    auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    support::MessageBoxRecorder boxes;
    simulation::DoSimulation(*window);
    ASSERT_EQ(u"6,675", window->LabelNamed(simulation::kResultLabel).Caption());

    // Twice: the same end state, no message.
    for (int run = 0; run < 2; ++run) {
        window::DoClear(*window);
        for (const std::string &box : support::InputBoxes()) {
            EXPECT_EQ(u"", window->TextBoxNamed(box).Text()) << box;
        }
        EXPECT_EQ(u"0", window->LabelNamed(simulation::kResultLabel).Caption());
        EXPECT_EQ(simulation::kDepositBox, window->Focus());
    }
    EXPECT_TRUE(boxes.Boxes().empty());

    // The creation values are not put back: calculate now sees five empty
    // boxes and stops at the rate.
    simulation::DoSimulation(*window);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(simulation::kRateBox, window->Focus());
    EXPECT_EQ(u"0", window->LabelNamed(simulation::kResultLabel).Caption());
}

} // namespace
