// The history screen on a long history (10,000 entries of ~1,000-character texts): the time from
// creating the screen to its first frame, and deleting a row to the frame that shows it gone.
// Offscreen, a real history file, the app's QML module.
#include "HistoryBenchData.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Runs the event loop until the window has drawn a frame.
void waitForFrame(QQuickWindow &window)
{
    bool drawn = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window.update();
    while (!drawn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

struct Scene {
    QTemporaryDir folder;
    std::unique_ptr<SqlitePreferencesStore> store;
    std::unique_ptr<ResultHistoryManager> history;
    QQmlEngine engine;
    QQuickWindow window;

    explicit Scene(int entries)
    {
        const QString path = folder.filePath(QStringLiteral("Preferences.sqlite"));
        HistoryBenchData::writeHistory(path, entries);
        store = std::make_unique<SqlitePreferencesStore>(path);
        history = std::make_unique<ResultHistoryManager>(*store);
        history->dataset().size(); // the main screen has read the list already when "See All" opens it
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(430, 900);
        window.show();
        waitForFrame(window);
    }

    QQuickItem *openHistoryScreen()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quelmark\nHistoryView { anchors.fill: parent }", QUrl());
        auto *view = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("historyManager"), QVariant::fromValue(history.get())}}));
        view->setParentItem(window.contentItem());
        return view;
    }
};

Scene &sceneWith(int entries)
{
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto &scene = scenes[entries];
    if (!scene)
        scene = std::make_unique<Scene>(entries);
    return *scene;
}

void BM_OpenToFirstFrame(benchmark::State &state)
{
    Scene &scene = sceneWith(int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QQuickItem *view = scene.openHistoryScreen();
        waitForFrame(scene.window);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        delete view;
        waitForFrame(scene.window);
    }
}

void BM_DeleteRowToFrame(benchmark::State &state)
{
    Scene &scene = sceneWith(int(state.range(0)));
    QQuickItem *view = scene.openHistoryScreen();
    waitForFrame(scene.window);
    QObject *viewModel = view->property("viewModel").value<QObject *>();
    for (auto _ : state) {
        const ResultHistoryModel removed = scene.history->dataset().at(1);
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(viewModel, "deleteRow", Q_ARG(int, 1));
        waitForFrame(scene.window);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        scene.history->add(removed); // keep the size the benchmark names
        waitForFrame(scene.window);
    }
    delete view;
}

} // namespace

BENCHMARK(BM_OpenToFirstFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DeleteRowToFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
