// How soon `quelmark --check-clipboard` returns, as a shortcut or a launcher's action runs it: with
// Quelmark running (the request handed over on the session bus), and with nothing running (an
// instance started in the background first, then handed the request). Whole processes, offscreen,
// in a throwaway home; needs a session bus of its own:
//   dbus-run-session -- build/bench/bench_handover
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

const QString serviceName = QStringLiteral("app.quelmark.Quelmark");

QProcessEnvironment benchEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The environment's key comes first: no secret store is asked.
    environment.insert(QStringLiteral("OPENAI_API_KEY"), QStringLiteral("bench-key"));
    return environment;
}

qint64 ownerPid()
{
    return QDBusConnection::sessionBus().interface()->servicePid(serviceName).value();
}

// Waits until the app's name is taken (or free); false when that does not happen within a minute.
bool waitForOwner(bool taken)
{
    const QDeadlineTimer deadline(60000);
    while ((ownerPid() > 0) != taken) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool endRunningInstance()
{
    if (const qint64 pid = ownerPid(); pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    return waitForOwner(false);
}

bool runCheck(const QProcessEnvironment &environment)
{
    QProcess check;
    check.setProcessEnvironment(environment);
    check.setStandardOutputFile(QProcess::nullDevice());
    check.setStandardErrorFile(QProcess::nullDevice());
    check.start(QStringLiteral(APP_BINARY), {QStringLiteral("--check-clipboard")});
    return check.waitForFinished(60000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

void BM_CheckHandedToRunningApp(benchmark::State &state)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = benchEnvironment(home);
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.setStandardErrorFile(QProcess::nullDevice());
    app.start(QStringLiteral(APP_BINARY), {});
    if (!waitForOwner(true)) {
        state.SkipWithError("the app did not take its name on the session bus");
        return;
    }
    for (auto _ : state) {
        if (!runCheck(environment)) {
            state.SkipWithError("quelmark --check-clipboard failed");
            break;
        }
    }
    app.terminate();
    app.waitForFinished();
}

void BM_CheckStartingTheAppHidden(benchmark::State &state)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = benchEnvironment(home);
    for (auto _ : state) {
        if (!runCheck(environment)) {
            state.SkipWithError("quelmark --check-clipboard failed");
            break;
        }
        state.PauseTiming();
        const bool ended = endRunningInstance();
        state.ResumeTiming();
        if (!ended) {
            state.SkipWithError("the instance started in the background did not end");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_CheckHandedToRunningApp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_CheckStartingTheAppHidden)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "bench_handover needs a session bus: dbus-run-session -- %s\n", argv[0]);
        return 2;
    }
    if (ownerPid() > 0) {
        std::fprintf(stderr, "bench_handover needs a session where Quelmark does not run yet\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
