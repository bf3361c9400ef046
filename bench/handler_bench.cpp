// The cost of one "OK" and one "Làm thêm": the handler and the repaint it
// causes, on the offscreen platform.
#include "main_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TForm1* ShownForm()
{
    static TForm1* form = [] {
        auto* window = new MainWindow;
        window->show();
        QApplication::processEvents();
        return &window->Form();
    }();
    return form;
}

enum class Button { Ok, More };

// One press a loop: "OK" after a fresh "Làm thêm" (outside the timing), or
// "Làm thêm" on its own; with the repaint it causes timed or not.
void Press(benchmark::State& state, Button button, bool timeRepaint)
{
    TForm1* form = ShownForm();
    for (auto _ : state) {
        if (button == Button::Ok) {
            state.PauseTiming();
            form->Button3Click();
            QApplication::processEvents();
            state.ResumeTiming();
            form->Button1Click();
        } else {
            form->Button3Click();
        }
        if (!timeRepaint)
            state.PauseTiming();
        QApplication::processEvents(); // the repaint
        if (!timeRepaint)
            state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Press, Ok, Button::Ok, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Press, More, Button::More, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Press, OkHandlerOnly, Button::Ok, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Press, MoreHandlerOnly, Button::More, false)->Unit(benchmark::kMicrosecond);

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
