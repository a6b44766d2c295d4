// Start-up of the real app against a bare Qt Quick Controls window built in the same tree: time
// from starting the process to its first frame (both exit there) and peak resident memory, for a
// history of 0, 1,000 and 10,000 entries written with the app's own code. Whole processes, side by
// side in one run, offscreen; the median of ten starts each, the app and the bare window by turns.
// Then the command line on the same histories: `quelmark-cli check` against a loopback stand-in of
// the service, by turns with the same check on an empty history, and the time until
// `quelmark-cli history` prints its first line, next to the time it takes to print them all.
//   bench_startup [RUNS]
#include "HistoryBenchData.h"
#include "StandInResponsesServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

extern char **environ;

namespace {

struct Start {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Starts program with the given extra environment and waits for it to exit.
Start startOnce(const QString &program, const QStringList &arguments, const QStringList &environment)
{
    std::vector<QByteArray> storage;
    storage.reserve(std::size_t(arguments.size()) + 1);
    for (const QString &value : QStringList{program} + arguments)
        storage.push_back(value.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(storage.size() + 1);
    for (QByteArray &value : storage)
        argv.push_back(value.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStorage;
    for (char **variable = environ; *variable; ++variable)
        envStorage.emplace_back(*variable);
    for (const QString &value : environment)
        envStorage.push_back(value.toLocal8Bit());
    std::vector<char *> envp;
    envp.reserve(envStorage.size() + 1);
    for (QByteArray &value : envStorage)
        envp.push_back(value.data());
    envp.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Start start;
    start.seconds = double(timer.nsecsElapsed()) / 1e9;
    start.peakMiB = double(usage.ru_maxrss) / 1024.0;
    start.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return start;
}

struct Figures {
    double medianSeconds = 0;
    double peakMiB = 0;
    int failures = 0;
};

// One program's starts, gathered one at a time.
struct Starts {
    std::vector<double> times;
    Figures figures;

    void add(const Start &start)
    {
        if (!start.ok) {
            ++figures.failures;
            return;
        }
        times.push_back(start.seconds);
        figures.peakMiB = std::max(figures.peakMiB, start.peakMiB);
    }
    Figures result()
    {
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            figures.medianSeconds = times[times.size() / 2];
        }
        return figures;
    }
};

struct Program {
    QString path;
    QStringList arguments;
    QStringList environment;
};

// The two programs started by turns, so that a machine whose speed drifts during the run (another
// load, a virtual machine's neighbours) slows both alike and their ratio stays fair.
std::pair<Figures, Figures> measureByTurns(const Program &first, const Program &second, int runs)
{
    Starts firstStarts;
    Starts secondStarts;
    for (int i = 0; i < runs; ++i) {
        firstStarts.add(startOnce(first.path, first.arguments, first.environment));
        secondStarts.add(startOnce(second.path, second.arguments, second.environment));
    }
    return {firstStarts.result(), secondStarts.result()};
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The command line's figures on one history: a check (the stand-in answers at once), the same check
// on an empty history taken by turns with it, and listing.
struct CliFigures {
    double check = 0;
    double emptyCheck = 0;
    double historyFirstLine = 0;
    double historyAll = 0;
};

QProcessEnvironment cliEnvironment(const QStringList &environment, const StandInResponsesServer &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("OPENAI_API_KEY"), QStringLiteral("bench-key"));
    env.insert(QStringLiteral("OPENAI_BASE_URL"), server.baseURL().toString());
    return env;
}

// One `quelmark-cli check`, in seconds; nothing if it failed.
std::optional<double> timeCheck(const QProcessEnvironment &env, StandInResponsesServer &server)
{
    const QByteArray answer = ResponsesBody::withText(QStringLiteral(
        R"({"language":"en","corrected":"The cat sat on the mat.","issues":[{"original":"teh","replacement":"the","occurrence":1,"type":"spelling","explanation":"A typo."}]})"));
    QMetaObject::invokeMethod(
        &server, [&] { server.enqueue(StandInAnswer::json(answer)); }, Qt::BlockingQueuedConnection);
    QProcess check;
    check.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    check.start(QStringLiteral(CLI_BINARY), {QStringLiteral("check"), QStringLiteral("Teh cat sat on the mat.")});
    check.waitForFinished(60000);
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e9;
}

CliFigures measureCli(const QStringList &environment, const QStringList &emptyEnvironment,
                      StandInResponsesServer &server, int runs)
{
    const QProcessEnvironment env = cliEnvironment(environment, server);
    const QProcessEnvironment emptyEnv = cliEnvironment(emptyEnvironment, server);
    std::vector<double> checks;
    std::vector<double> emptyChecks;
    std::vector<double> firstLines;
    std::vector<double> wholeLists;
    for (int i = 0; i < runs; ++i) {
        if (const auto seconds = timeCheck(emptyEnv, server))
            emptyChecks.push_back(*seconds);
        if (const auto seconds = timeCheck(env, server))
            checks.push_back(*seconds);

        QProcess list;
        list.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        list.start(QStringLiteral(CLI_BINARY), {QStringLiteral("history")});
        list.waitForReadyRead(60000);
        firstLines.push_back(double(timer.nsecsElapsed()) / 1e9);
        list.waitForFinished(120000);
        wholeLists.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return {median(checks), median(emptyChecks), median(firstLines), median(wholeLists)};
}

// A data and a configuration folder of their own, never the user's, with a history of `count`
// entries and the introduction done.
struct BenchHome {
    QTemporaryDir folder;
    QStringList environment;

    BenchHome(int count, const QStringList &base)
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        const QString preferences = data + QStringLiteral("/Quelmark/Preferences.sqlite");
        QDir().mkpath(data + QStringLiteral("/Quelmark"));
        HistoryBenchData::writeHistory(preferences, count);
        {
            SqlitePreferencesStore store(preferences);
            store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
        }
        environment = base
            + QStringList{QStringLiteral("XDG_DATA_HOME=") + data,
                          QStringLiteral("XDG_CONFIG_HOME=") + folder.filePath(QStringLiteral("config"))};
    }
};

void report(const char *name, const Figures &figures, const Figures &reference)
{
    std::printf("%-34s %8.3f s  %5.2fx   %7.1f MiB  %+7.1f MiB%s\n", name, figures.medianSeconds,
                reference.medianSeconds > 0 ? figures.medianSeconds / reference.medianSeconds : 0.0, figures.peakMiB,
                figures.peakMiB - reference.peakMiB, figures.failures ? "  (some starts failed)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};

    const Program bareWindow{QStringLiteral(BARE_WINDOW_BINARY), {}, offscreen};
    std::printf("%-34s %10s  %6s   %11s  %11s\n", "", "first frame", "ratio", "peak memory", "over bare");

    // The stand-in service runs on a thread of its own, answering each check at once.
    QThread serverThread;
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    serverThread.start();
    StandInResponsesServer *server = nullptr;
    QMetaObject::invokeMethod(
        &serverSide, [&] { server = new StandInResponsesServer; }, Qt::BlockingQueuedConnection);
    std::vector<std::pair<int, CliFigures>> cli;

    // The command line's checks on each history are timed by turns with checks on this empty one.
    const BenchHome empty(0, offscreen);
    for (const int count : {0, 1000, 10000}) {
        const BenchHome home(count, offscreen);
        const Program quelmarkWindow{
            QStringLiteral(APP_BINARY), {QStringLiteral("--quit-at-first-frame")}, home.environment};
        // One start to settle the file (the first start after writing checkpoints its log).
        startOnce(quelmarkWindow.path, quelmarkWindow.arguments, quelmarkWindow.environment);
        // Each history is measured against bare-window starts of its own, taken by turns with it.
        const auto [bare, quelmark] = measureByTurns(bareWindow, quelmarkWindow, runs);
        const QByteArray name = "Quelmark, " + QByteArray::number(count) + " entries";
        report("  bare window, by turns", bare, bare);
        report(name.constData(), quelmark, bare);
        cli.emplace_back(count, measureCli(home.environment, empty.environment, *server, runs));
    }

    std::printf("\n%-20s %8s  %15s  %6s  %17s  %13s\n", "quelmark-cli", "check", "empty, by turns", "ratio",
                "history 1st line", "history, all");
    for (const auto &[count, figures] : cli) {
        const QByteArray name = QByteArray::number(count) + " entries";
        std::printf("%-20s %6.3f s  %13.3f s  %5.2fx  %15.3f s  %11.3f s\n", name.constData(), figures.check,
                    figures.emptyCheck, figures.emptyCheck > 0 ? figures.check / figures.emptyCheck : 0.0,
                    figures.historyFirstLine, figures.historyAll);
    }
    QMetaObject::invokeMethod(
        &serverSide, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
