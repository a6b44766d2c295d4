// Start-up of the real app against a bare Qt Quick Controls window built in the same tree, from
// starting the process to its first frame (both exit there): the time and peak resident memory (the
// median of RUNS starts each, the app and the bare window by turns), and the instructions executed
// (the median of three counts by callgrind, which counts the same on any machine however loaded it
// is). Each case starts from a profile of its own (data, configuration, cache and runtime folders):
// the very first start, with nothing in them and the introduction shown, and a returning user's,
// with a history of 0, 1,000 or 10,000 entries written with the app's own code and the caches one
// earlier start left. Offscreen.
// Then the command line on the same histories: `quelmark-cli check` against a loopback stand-in of
// the service, by turns with the same check on an empty history, and the time until
// `quelmark-cli history` prints its first line, next to the time it takes to print them all.
//   bench_startup [RUNS] [--no-instructions]
// Instructions are counted only where valgrind is installed. With QUELMARK_BENCH_CALLGRIND_DIR set,
// each count's callgrind profile is kept there, for callgrind_annotate.
#include "HistoryBenchData.h"
#include "StandInResponsesServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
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

// A profile of its own, never the user's: fresh data, configuration, cache and runtime folders. A
// returning user's has a history of `count` entries and the introduction done; a first start's has
// nothing at all.
struct BenchHome {
    QTemporaryDir folder;
    QStringList environment;

    explicit BenchHome(const QStringList &base)
    {
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment = base
            + QStringList{QStringLiteral("XDG_DATA_HOME=") + folder.filePath(QStringLiteral("data")),
                          QStringLiteral("XDG_CONFIG_HOME=") + folder.filePath(QStringLiteral("config")),
                          QStringLiteral("XDG_CACHE_HOME=") + folder.filePath(QStringLiteral("cache")),
                          QStringLiteral("XDG_RUNTIME_DIR=") + runtime};
    }
    BenchHome(int count, const QStringList &base)
        : BenchHome(base)
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        const QString preferences = data + QStringLiteral("/Quelmark/Preferences.sqlite");
        QDir().mkpath(data + QStringLiteral("/Quelmark"));
        HistoryBenchData::writeHistory(preferences, count);
        SqlitePreferencesStore store(preferences);
        store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
    }
};

struct Program {
    QString path;
    QStringList arguments;
    QStringList environment;
    // Each start in a profile of its own made just before it, as if it were the first ever.
    bool firstStart = false;

    Start start() const
    {
        if (!firstStart)
            return startOnce(path, arguments, environment);
        const BenchHome fresh(environment);
        return startOnce(path, arguments, fresh.environment);
    }
};

// The two programs started by turns, so that a machine whose speed drifts during the run (another
// load, a virtual machine's neighbours) slows both alike and their ratio stays fair.
std::pair<Figures, Figures> measureByTurns(const Program &first, const Program &second, int runs)
{
    Starts firstStarts;
    Starts secondStarts;
    for (int i = 0; i < runs; ++i) {
        firstStarts.add(first.start());
        secondStarts.add(second.start());
    }
    return {firstStarts.result(), secondStarts.result()};
}

// Instructions to the first frame under callgrind (all threads); nothing if valgrind is missing or
// the program failed.
std::optional<double> countInstructions(const Program &program)
{
    static const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nullopt;
    std::unique_ptr<BenchHome> fresh;
    QStringList environment = program.environment;
    if (program.firstStart) {
        fresh = std::make_unique<BenchHome>(program.environment);
        environment = fresh->environment;
    }
    const QTemporaryDir output;
    static int profileNumber = 0;
    const QString keptProfiles = qEnvironmentVariable("QUELMARK_BENCH_CALLGRIND_DIR");
    const QString profile = keptProfiles.isEmpty() ? output.filePath(QStringLiteral("out"))
                                                   : QStringLiteral("%1/%2-%3.out")
                                                         .arg(keptProfiles)
                                                         .arg(++profileNumber, 2, 10, QLatin1Char('0'))
                                                         .arg(QFileInfo(program.path).fileName());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.start(
        valgrind,
        QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + profile, program.path}
            + program.arguments);
    if (!run.waitForFinished(600000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    const QRegularExpressionMatch match = collected.match(QString::fromLocal8Bit(run.readAllStandardError()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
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

struct Row {
    Figures wallClock;
    std::optional<double> instructions;
};

// The median of three counts: the threads' interleaving under callgrind moves a count by up to about
// 1 %, the median by much less.
std::optional<double> medianInstructions(const Program &program)
{
    std::vector<double> counts;
    for (int i = 0; i < 3; ++i) {
        if (const auto count = countInstructions(program))
            counts.push_back(*count);
    }
    if (counts.empty())
        return std::nullopt;
    return median(counts);
}

// One case: the bare window and the app, by turns, then each under callgrind.
std::pair<Row, Row> measureCase(const Program &bare, const Program &app, int runs, bool instructions)
{
    const auto [bareFigures, appFigures] = measureByTurns(bare, app, runs);
    Row bareRow{bareFigures, std::nullopt};
    Row appRow{appFigures, std::nullopt};
    if (instructions) {
        bareRow.instructions = medianInstructions(bare);
        appRow.instructions = medianInstructions(app);
    }
    return {bareRow, appRow};
}

void report(const char *name, const Row &row, const Row &reference)
{
    const Figures &figures = row.wallClock;
    const Figures &bare = reference.wallClock;
    char instructions[32] = "-";
    char instructionRatio[32] = "-";
    if (row.instructions)
        std::snprintf(instructions, sizeof instructions, "%.1f M", *row.instructions / 1e6);
    if (row.instructions && reference.instructions)
        std::snprintf(instructionRatio, sizeof instructionRatio, "%.2fx", *row.instructions / *reference.instructions);
    std::printf("%-34s %9.3f s  %5.2fx   %12s  %6s   %7.1f MiB  %+7.1f MiB%s\n", name, figures.medianSeconds,
                bare.medianSeconds > 0 ? figures.medianSeconds / bare.medianSeconds : 0.0, instructions,
                instructionRatio, figures.peakMiB, figures.peakMiB - bare.peakMiB,
                figures.failures ? "  (some starts failed)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 10;
    bool instructions = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-instructions") == 0)
            instructions = false;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const QStringList quitAtFirstFrame{QStringLiteral("--quit-at-first-frame")};
    if (instructions && QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
        std::printf("valgrind is not installed: no instruction counts\n");
        instructions = false;
    }
    std::printf("%-34s %11s  %6s   %12s  %6s   %11s  %11s\n", "", "first frame", "ratio", "instructions", "ratio",
                "peak memory", "over bare");

    // The very first start: nothing in the profile, the introduction over the main screen.
    {
        const Program bareWindow{QStringLiteral(BARE_WINDOW_BINARY), {}, offscreen, true};
        const Program quelmarkWindow{QStringLiteral(APP_BINARY), quitAtFirstFrame, offscreen, true};
        const auto [bare, quelmark] = measureCase(bareWindow, quelmarkWindow, runs, instructions);
        report("  bare window, by turns", bare, bare);
        report("Quelmark, first start", quelmark, bare);
    }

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
        const Program bareWindow{QStringLiteral(BARE_WINDOW_BINARY), {}, home.environment};
        const Program quelmarkWindow{QStringLiteral(APP_BINARY), quitAtFirstFrame, home.environment};
        // One start as the user's earlier one: it settles the file (the first start after writing
        // checkpoints its log) and leaves the caches a returning user has.
        quelmarkWindow.start();
        // Each history is measured against bare-window starts of its own, taken by turns with it.
        const auto [bare, quelmark] = measureCase(bareWindow, quelmarkWindow, runs, instructions);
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
