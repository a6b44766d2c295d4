// What pasting a huge clipboard into the text field costs before anything reaches the editor:
// reading the clipboard's plain text and keeping its first 1000 user-perceived characters.
#include "text/Graphemes.h"
#include "platform/SystemClipboard.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

static void BM_PasteFromHugeClipboard(benchmark::State &state)
{
    const QString unit
        = QStringLiteral(u"Lorem ipsum dolor sit amet, \U0001F468\u200D\U0001F469\u200D\U0001F467 cafe\u0301. ");
    SystemClipboard clipboard;
    clipboard.setText(unit.repeated(state.range(0) / unit.size()));
    for (auto _ : state) {
        const QString text = clipboard.text();
        benchmark::DoNotOptimize(Graphemes::prefix(text, 1000));
    }
    state.SetLabel("clipboard of " + std::to_string(state.range(0) / 1024) + " Ki UTF-16 units");
}
BENCHMARK(BM_PasteFromHugeClipboard)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
