// Client-side cost of one check: MainViewModel -> service -> loopback stand-in answering at once
// -> decoding, locating issues, recording the entry in a real history file. The stand-in runs on a
// thread of its own, so what is timed on the main thread is the client's work plus loopback
// latency: an upper bound of the client-side cost.

#include "StandInResponsesServer.h"

#include "assistant/OpenAIService.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

QByteArray answerBody()
{
    nlohmann::ordered_json issues = nlohmann::ordered_json::array();
    for (int i = 0; i < 10; ++i)
        issues.push_back({{"original", "teh"},
                          {"replacement", "the"},
                          {"occurrence", i + 1},
                          {"type", "spelling"},
                          {"explanation", "A common typo."}});
    nlohmann::ordered_json result = {{"language", "en"}, {"corrected", std::string(900, 'x')}, {"issues", issues}};
    return ResponsesBody::withText(QString::fromStdString(result.dump()));
}

void BM_CheckRoundTrip(benchmark::State &state)
{
    QTemporaryDir dir;
    SqlitePreferencesStore store(dir.filePath("prefs.sqlite"));
    ResultHistoryManager history(store);
    QThread serverThread;
    QObject serverSide; // a context on the server's thread
    serverSide.moveToThread(&serverThread);
    serverThread.start();
    StandInResponsesServer *server = nullptr;
    QMetaObject::invokeMethod(
        &serverSide, [&] { server = new StandInResponsesServer; }, Qt::BlockingQueuedConnection);
    QNetworkAccessManager session;
    OpenAIService service(QStringLiteral("bench-key"), &session, server->baseURL());
    MainViewModel viewModel(service, history, store);

    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("teh cat ");
    viewModel.setText(text.left(1000));
    const QByteArray body = answerBody();

    for (auto _ : state) {
        QMetaObject::invokeMethod(
            server, [&] { server->enqueue(StandInAnswer::json(body)); }, Qt::BlockingQueuedConnection);
        QEventLoop loop;
        QObject::connect(&viewModel, &MainViewModel::checkFinished, &loop, &QEventLoop::quit);
        viewModel.check();
        loop.exec();
    }
    state.counters["entries"] = double(history.dataset().size());
    QMetaObject::invokeMethod(
        server, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}
BENCHMARK(BM_CheckRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
