// The check of another application's selection, with the app running in the background on a real
// X11 display (run it under xvfb-run and tests/support/with-window-manager, see README): the time
// from the desktop's request to the compact window's first frame on screen, and from Replace to the
// reviewed text in the other application (a GTK text window). The stand-in service answers at once;
// the service's own time is not part of either figure.
#include "AppWindowRun.h"
#include "LineProcess.h"
#include "SelectionCheckWindow.h"
#include "TemporaryPreferences.h"
#include "desktop/X11Display.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const QString mistakes = QStringLiteral("I has teh cat");
const QString corrected = QStringLiteral("I have the cat");
constexpr X11Display::KeySym superKey = 0xffeb; // XK_Super_L
constexpr X11Display::KeySym shiftKey = 0xffe1; // XK_Shift_L
constexpr X11Display::KeySym kKey = 0x006b; // XK_k

QByteArray checkAnswer()
{
    const nlohmann::ordered_json answer
        = {{"language", "en"}, {"corrected", "I have the cat"}, {"issues", nlohmann::ordered_json::array()}};
    return ResponsesBody::withText(QString::fromStdString(answer.dump()));
}

template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// The app as main() builds it, its main window hidden (in the background), with its compact window
// made ahead as main() makes it, and the other application holding the text selected.
struct Scene {
    TemporaryPreferences preferences;
    AppRun run{*preferences.store};
    SelectionCheckWindow host{run.parts->selectionCheck, run.mainViewModel(), run.engine, [] {}};
    SelectionCheck &check = run.parts->selectionCheck;
    LineProcess other{QStringLiteral(QUELMARK_TEST_SUPPORT_DIR "/text_window.py"), {mistakes}};

    Scene()
    {
        run.notifications.post(QStringLiteral("OnboardingCompleted"));
        run.window()->hide();
        host.prepare();
        other.waitFor(QStringLiteral("ready"));
    }
    // Asks for the check (through the desktop's request, or by pressing the Check Selection
    // shortcut on the keyboard) and waits until its result is up; the time to the first frame on screen.
    std::chrono::duration<double> request(bool byShortcut = false)
    {
        run.server.enqueue(StandInAnswer::json(checkAnswer()));
        bool drawn = false;
        const auto connection = QObject::connect(host.window() ? host.window() : run.window(),
                                                 &QQuickWindow::frameSwapped, [&] { drawn = true; });
        const std::optional<X11Display> display = X11Display::ofApplication();
        QElapsedTimer timer;
        timer.start();
        if (byShortcut && display)
            display->typeChord({superKey, shiftKey, kKey}); // the default, Meta+Shift+K
        else
            emit run.parts->desktopRequests.checkSelectionRequested();
        waitUntil([&] { return drawn && host.window()->isExposed(); });
        const auto shown = std::chrono::nanoseconds(timer.nsecsElapsed());
        QObject::disconnect(connection);
        waitUntil([&] { return !check.entryId().isEmpty(); });
        return shown;
    }
    QString lastText() const
    {
        for (auto line = other.lines().crbegin(); line != other.lines().crend(); ++line) {
            if (line->contains(QStringLiteral("text")))
                return line->value(QStringLiteral("text")).toString();
        }
        return {};
    }
};

Scene *scene = nullptr;

void requestToCompactWindowOnScreen(benchmark::State &state)
{
    const bool byShortcut = state.range(0) != 0;
    for (auto _ : state) {
        state.SetIterationTime(scene->request(byShortcut).count());
        scene->check.close();
        waitUntil([] { return !scene->host.window()->isVisible(); });
    }
}
// 0: the desktop's request (the command, the tray, D-Bus); 1: the shortcut pressed through XTest.
BENCHMARK(requestToCompactWindowOnScreen)
    ->ArgName("byShortcut")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void replaceToTextPasted(benchmark::State &state)
{
    for (auto _ : state) {
        scene->other.ask("reset " + mistakes.toUtf8(), QStringLiteral("reset"));
        scene->request();
        QSignalSpy restored(&scene->run.parts->paster, &SelectionPaster::clipboardRestored);
        QElapsedTimer timer;
        timer.start();
        scene->check.replace(corrected);
        if (!waitUntil([] { return scene->lastText() == corrected; })) {
            state.SkipWithError("the text did not arrive in the other window");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        waitUntil([&] { return !restored.isEmpty(); });
    }
}
BENCHMARK(replaceToTextPasted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "bench_selection_check needs an X11 display (QT_QPA_PLATFORM=xcb)\n");
        return 1;
    }
    Scene made;
    scene = &made;
    benchmark::RunSpecifiedBenchmarks();
    scene = nullptr;
    benchmark::Shutdown();
    return 0;
}
