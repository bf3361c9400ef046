// The cost of one "OK" and one "Làm thêm": the handler and the repaint it
// causes, on the offscreen platform.
#include "U_So_sanh_PS.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

TForm1* ShownForm()
{
    static TForm1* form = [] {
        auto* created = new TForm1;
        created->show();
        QApplication::processEvents();
        return created;
    }();
    return form;
}

void Ok(benchmark::State& state)
{
    TForm1* form = ShownForm();
    for (auto _ : state) {
        state.PauseTiming();
        form->Button3Click();
        QApplication::processEvents();
        state.ResumeTiming();
        form->Button1Click();
        QApplication::processEvents(); // the repaint
    }
}
BENCHMARK(Ok)->Unit(benchmark::kMicrosecond);

void More(benchmark::State& state)
{
    TForm1* form = ShownForm();
    for (auto _ : state) {
        form->Button3Click();
        QApplication::processEvents();
    }
}
BENCHMARK(More)->Unit(benchmark::kMicrosecond);

// The handlers alone, their repaint left out of the timing.
void OkHandlerOnly(benchmark::State& state)
{
    TForm1* form = ShownForm();
    for (auto _ : state) {
        state.PauseTiming();
        form->Button3Click();
        QApplication::processEvents();
        state.ResumeTiming();
        form->Button1Click();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OkHandlerOnly)->Unit(benchmark::kMicrosecond);

void MoreHandlerOnly(benchmark::State& state)
{
    TForm1* form = ShownForm();
    for (auto _ : state) {
        form->Button3Click();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(MoreHandlerOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ShownForm(); // created, shown and first painted before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
