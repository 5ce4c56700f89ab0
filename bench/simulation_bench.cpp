// CalcDebt at its longest period against the floor of the same number of
// dependent double multiplications, and a whole calculate command.
#include "platform/memory_window.h"
#include "simulation/calc_debt.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "tests/support/message_box_recorder.h"
#include "window/frm_main_description.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Each product needs the one before it, so the 600 multiplications cannot overlap and their
// latencies add up.
void BM_MultiplicationFloor600(benchmark::State &state)
{
    // The same 1.0 / 12.0 that BM_CalcDebt600 passes as its rate, taken as a percentage: about
    // 1.000833.
    double factor = 1.0 + (1.0 / 12.0) / 100.0;
    for (auto _ : state) {
        // Makes the compiler assume the factor may have changed, so the product cannot be worked
        // out ahead of the loop.
        benchmark::DoNotOptimize(factor);
        // Restarting at 1 gives every pass the same work; growth ends near 1.65.
        double growth = 1.0;
        for (int i = 0; i < 600; ++i) {
            growth = growth * factor;
        }
        benchmark::DoNotOptimize(growth);
    }
}
BENCHMARK(BM_MultiplicationFloor600);

void BM_CalcDebt600(benchmark::State &state)
{
    double rate = 1.0 / 12.0;
    double payment = 26655000.0;
    std::int16_t months = 600;
    for (auto _ : state) {
        // With known constants the optimiser could specialise the call, so all three inputs are
        // hidden from it.
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(payment);
        benchmark::DoNotOptimize(months);
        benchmark::DoNotOptimize(simulation::CalcDebt(rate, payment, months));
    }
}
BENCHMARK(BM_CalcDebt600);

void BM_DoSimulation(benchmark::State &state)
{
    // Built once, outside the timing; filling the five boxes and reading the caption are timed
    // with the calculation.
    auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    support::MessageBoxRecorder boxes;
    for (auto _ : state) {
        window->TextBoxNamed(simulation::kDepositBox).SetText(u"500");
        window->TextBoxNamed(simulation::kMonthlyBox).SetText(u"15");
        window->TextBoxNamed(simulation::kBonusBox).SetText(u"40");
        window->TextBoxNamed(simulation::kRateBox).SetText(u"2.375");
        window->TextBoxNamed(simulation::kPeriodBox).SetText(u"50");
        simulation::DoSimulation(*window);
        benchmark::DoNotOptimize(window->LabelNamed(simulation::kResultLabel).Caption());
    }
}
BENCHMARK(BM_DoSimulation);

} // namespace

BENCHMARK_MAIN();
