// Answers streamed into the real window: the app's own composition and Main.qml, offscreen, against
// a stand-in that streams as the service does (the first piece 400 ms after the request, then a
// 1,000-character answer in 250 pieces over 2.5 s, then the terminal event), run from a thread of
// its own. Two ways in: a plain tool on a result (Translate) and a check (its corrected text
// streams, then the review opens). For each, the time from the moment a piece's bytes were sent to
// the first frame shown with it: the first piece's text, and the review or the final text after
// the last piece. Then the same tool with the answer in 1,000 pieces of one character: the window
// thread's CPU time from the first piece sent to the frame that shows the last one, less what the
// waiting card takes with no piece coming. Frames are paced as a 60 Hz screen paces them.
// Last, for a profiler (`card`, only when asked for): the same 1,000 pieces given to the waiting
// card straight, in 100 bursts of 10, each shown in two updates (its first piece at once, the rest
// a frame later) and two frames, with the indicator hidden; the card's work for them does not
// depend on how fast the machine is, so that counted instructions compare from build to build:
//   valgrind --tool=callgrind --toggle-collect='*feedTheCard*' bench_streaming 1 card
//   bench_streaming [RUNS] [translate|check|cpu|card]     (5 runs of each way in but `card` unless given)
#include "PacedEventServer.h"
#include "ResultWindow.h"
#include "SystemFonts.h"
#include "TamoKit/TamoTypography.h"

#include <QGuiApplication>
#include <QEventLoop>
#include <QQuickStyle>
#include <QTimer>

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = PacedEventServer::Clock;

constexpr auto firstDeltaAfter = 400ms;
constexpr auto deltaSpan = 2500ms;
constexpr auto latencyTarget = 30ms;
constexpr auto cpuTarget = 100ms;

// Our own paragraph, repeated to the length asked for; `run` makes each run's text its own.
QString answerText(qsizetype length, int run = 0)
{
    const QString paragraph = QStringLiteral(
        "The committee met on Tuesday to review the plans for the new library, which had been delayed twice "
        "by the weather and once by a shortage of steel. Everyone agreed that the reading room should face the "
        "river, that the children's corner needs more light, and that the café may stay open after the desks "
        "close. ");
    const QString start = run > 0 ? QStringLiteral("%1. ").arg(run) : QString();
    QString text = (start + paragraph.repeated(int(length / paragraph.size()) + 1)).first(length);
    if (text.endsWith(u' '))
        text[length - 1] = u'.';
    return text;
}

// The pieces of `text`, as even as can be.
QStringList splitInto(const QString &text, int count)
{
    QStringList pieces;
    for (int i = 0; i < count; ++i) {
        const qsizetype from = text.size() * i / count;
        const qsizetype to = text.size() * (i + 1) / count;
        pieces.append(text.sliced(from, to - from));
    }
    return pieces;
}

struct PacedAnswer {
    PacedEventServer::Stream stream;
    std::size_t firstDelta = 0; // index of the first piece among the stream's parts
    std::size_t firstShown = 0; // index of the first piece with text to show (a check's first holds none)
    std::size_t lastDelta = 0;
};

// The service's events for an answer whose text comes in `pieces`: created at once, in progress a
// moment later, the first piece at 400 ms, the rest evenly over 2.5 s, and the terminal events
// `terminalAfter` the last piece. The text to show starts at `shownFrom` of the answer.
PacedAnswer pacedAnswer(const QStringList &pieces, std::chrono::microseconds terminalAfter, qsizetype shownFrom = 0)
{
    PacedAnswer answer;
    ResponsesEvents events;
    qsizetype taken = 0;
    const auto add = [&](std::chrono::microseconds after) {
        QByteArray part = events.toBytes().sliced(taken);
        taken += part.size();
        answer.stream.push_back({after, std::move(part)});
    };
    events.created();
    add(0us);
    events.event("response.in_progress");
    add(100ms);
    const auto interval = std::chrono::duration_cast<std::chrono::microseconds>(deltaSpan) / pieces.size();
    answer.firstDelta = answer.stream.size();
    qsizetype answered = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        answered += pieces.at(i).size();
        if (answer.firstShown == 0 && answered > shownFrom)
            answer.firstShown = answer.stream.size();
        events.delta(pieces.at(i));
        add(firstDeltaAfter + interval * i);
    }
    answer.lastDelta = answer.stream.size() - 1;
    events.event("response.output_text.done").completed();
    add(answer.stream.back().after + terminalAfter);
    return answer;
}

// Runs the event loop (unlike QTest::qWaitFor, which sleeps between its passes and would delay
// what it waits for) until `done` holds; false after `timeout`.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    bool met = done();
    if (met)
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met)
            loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    return met;
}

// The first visible item of that name in the window's visual tree.
QQuickItem *visibleItem(QQuickItem *parent, const QString &name)
{
    for (QQuickItem *child : parent->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    }
    return nullptr;
}

bool isOnScreen(QQuickItem *item)
{
    const QRectF shown = item->mapRectToScene(item->boundingRect());
    const QRectF window(QPointF(), item->window()->size());
    return item->isVisible() && item->opacity() > 0 && shown.intersected(window).isValid()
        && !shown.intersected(window).isEmpty();
}

// Watches the frames of a window: what each frame shows is read as the scene is synchronised
// with it (the items' state the frame is drawn from), and the frame counts when it is swapped.
// It looks only for what can be there by then (the answer's text once its first piece has left,
// the final text once the whole stream has), and keeps what it found, so that its own share of
// the window thread's time stays small.
class FrameWatch {
public:
    struct Seen {
        std::optional<Clock::time_point> at;
        std::chrono::nanoseconds cpu{};
    };

    FrameWatch(QQuickWindow *window, const PacedEventServer &server, const PacedAnswer &answer,
               qsizetype arrivingLength, std::function<bool()> finalShown)
        : m_window(window)
        , m_server(server)
        , m_answer(answer)
        , m_arrivingLength(arrivingLength)
        , m_finalShown(std::move(finalShown))
    {
        m_sync = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [this] { read(); }, Qt::DirectConnection);
        m_swap = QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { swapped(); }, Qt::DirectConnection);
    }
    ~FrameWatch()
    {
        QObject::disconnect(m_sync);
        QObject::disconnect(m_swap);
    }
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    Seen firstText, allText, final;
    int frames = 0;

private:
    void read()
    {
        const std::size_t sent = m_server.partsSent();
        m_shownLength = 0;
        if (sent > m_answer.firstDelta && !allText.at) {
            if (!m_arriving)
                m_arriving = visibleItem(m_window->contentItem(), QStringLiteral("arrivingText"));
            if (m_arriving && isOnScreen(m_arriving))
                m_shownLength = m_arriving->property("length").toInt();
        }
        m_shownFinal = sent == m_answer.stream.size() && !final.at && m_finalShown();
    }
    void swapped()
    {
        ++frames;
        const Seen now{Clock::now(), PacedEventServer::cpuTime(CLOCK_THREAD_CPUTIME_ID)};
        if (!firstText.at && m_shownLength > 0)
            firstText = now;
        if (!allText.at && m_shownLength >= m_arrivingLength)
            allText = now;
        if (!final.at && m_shownFinal)
            final = now;
    }

    QQuickWindow *m_window;
    const PacedEventServer &m_server;
    const PacedAnswer &m_answer;
    qsizetype m_arrivingLength;
    std::function<bool()> m_finalShown;
    QMetaObject::Connection m_sync, m_swap;
    QPointer<QQuickItem> m_arriving;
    qsizetype m_shownLength = 0;
    bool m_shownFinal = false;
};

// Says why a way in could not be measured.
void failed(const char *why)
{
    std::fprintf(stderr, "bench_streaming: %s\n", why);
}

double ms(std::chrono::nanoseconds duration)
{
    return double(duration.count()) / 1e6;
}

struct Run {
    double firstText = 0; // ms after the first piece with text to show was sent
    double allText = 0; // ms after the last piece was sent
    double final = 0; // likewise
    double finalCpu = 0; // ms of the window thread meanwhile
    double cpu = 0; // ms of the window thread, first piece sent to the frame with the last
    double idleCpu = 0; // ms the waiting card alone would have taken of it (its rate with no piece coming)
    double piecesCpu = 0; // the difference: what the pieces cost
    double firstQuarterCpu = 0, lastQuarterCpu = 0;
    int frames = 0;
    bool ok = false;
};

Run measure(const PacedAnswer &answer, PacedEventServer &server, const FrameWatch &watch)
{
    std::vector<PacedEventServer::Sent> sent;
    Run run;
    if (!waitUntil([&] { return server.waitUntilSent(sent, 0ms); }, 20s) || sent.size() != answer.stream.size())
        return failed("the stand-in did not send the whole answer"), run;
    waitUntil([&] { return watch.final.at.has_value(); }, 5s);
    if (!watch.final.at)
        return failed("no frame showed the final text"), run;
    if (!watch.firstText.at)
        return failed("no frame showed the answer while it arrived"), run;
    const PacedEventServer::Sent &first = sent.at(answer.firstDelta);
    const PacedEventServer::Sent &last = sent.at(answer.lastDelta);
    run.firstText = ms(*watch.firstText.at - sent.at(answer.firstShown).at);
    run.final = ms(*watch.final.at - last.at);
    run.finalCpu = ms(watch.final.cpu - last.watchedThreadCpu);
    // The frame with the whole text, where the terminal event came late enough for one to show it.
    run.allText = watch.allText.at ? ms(*watch.allText.at - last.at) : 0;
    run.cpu = watch.allText.at ? ms(watch.allText.cpu - first.watchedThreadCpu) : 0;
    // The waiting card alone, showing the whole answer and turning its indicator, from the frame
    // with the last piece to the terminal event, where that comes late: what the card takes with
    // no piece coming, at that rate over the span of the pieces.
    const PacedEventServer::Sent &terminal = sent.back();
    if (watch.allText.at && terminal.at > *watch.allText.at) {
        const double rate = ms(terminal.watchedThreadCpu - watch.allText.cpu) / ms(terminal.at - *watch.allText.at);
        run.idleCpu = rate * ms(*watch.allText.at - first.at);
        run.piecesCpu = run.cpu - run.idleCpu;
    }
    const std::size_t deltas = answer.lastDelta - answer.firstDelta + 1;
    const auto quarterCpu = [&](std::size_t from) {
        return ms(sent.at(from + deltas / 4).watchedThreadCpu - sent.at(from).watchedThreadCpu);
    };
    run.firstQuarterCpu = quarterCpu(answer.firstDelta);
    run.lastQuarterCpu = quarterCpu(answer.lastDelta - deltas / 4);
    run.frames = watch.frames;
    run.ok = true;
    return run;
}

struct Summary {
    double median = 0;
    double worst = 0;
};

Summary summarise(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    values.reserve(runs.size());
    for (const Run &run : runs)
        values.push_back(run.*field);
    std::sort(values.begin(), values.end());
    return {values.at(values.size() / 2), values.back()};
}

void printLatency(const char *what, const Summary &summary, const char *after)
{
    std::printf("  %-40s median %6.1f ms, worst %6.1f ms   target <= %s + %lld ms\n", what, summary.median,
                summary.worst, after, static_cast<long long>(latencyTarget.count()));
}

// Translate, from the result screen's tool strip, `runs` times on one entry: the answer in
// `pieces`, the terminal event `terminalAfter` the last.
std::vector<Run> translateRuns(PacedEventServer &server, int runs, int pieces, std::chrono::microseconds terminalAfter)
{
    ResultWindow window(plainEntry(answerText(900)));
    if (!window.openEntry())
        return failed("the entry did not open"), std::vector<Run>{};
    AppRun &app = *window.run;
    app.platform.service.setConfiguration(
        {QStringLiteral("bench-key"), server.baseURL(), QStringLiteral("bench-model")});
    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) {
        const QString answer = answerText(1000, i + 1);
        // From the keyboard: a synthetic click on a tile right after a tool has run is not taken
        // (a real pointer moves first), and how the request starts is not what is measured.
        app.item("tool_Translate")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window(), Qt::Key_Space);
        if (!window.waitUntilUsable("option_Greek"))
            return failed("the language list did not open"), std::vector<Run>{};
        const PacedAnswer paced = pacedAnswer(splitInto(answer, pieces), terminalAfter);
        server.enqueue(paced.stream);
        FrameWatch watch(app.window(), server, paced, answer.size(), [&app, &answer] {
            QQuickItem *field = visibleItem(app.window()->contentItem(), QStringLiteral("resultTextField"));
            QQuickItem *editor = field ? app.visualChild(field, QStringLiteral("spellCheckerEditor")) : nullptr;
            return editor && isOnScreen(editor) && editor->property("text").toString() == answer;
        });
        app.click(app.item("option_Greek"));
        results.push_back(measure(paced, server, watch));
        if (!results.back().ok)
            return {};
        if (!window.waitUntilUsable("tool_Translate"))
            return failed("the tools did not come back"), std::vector<Run>{};
    }
    return results;
}

// A check from the main screen, `runs` times; the result screen is closed after each.
std::vector<Run> checkRuns(PacedEventServer &server, int runs)
{
    TemporaryPreferences preferences;
    preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
    AppRun app(*preferences.store);
    if (!QTest::qWaitForWindowExposed(app.window()))
        return failed("the window was not shown"), std::vector<Run>{};
    app.window()->requestActivate();
    app.platform.service.setConfiguration(
        {QStringLiteral("bench-key"), server.baseURL(), QStringLiteral("bench-model")});

    // A text with three slips; the answer corrects them and names each.
    const QString corrected = answerText(1000);
    QString sent = corrected;
    sent.replace(QStringLiteral("committee"), QStringLiteral("comittee"));
    sent.replace(QStringLiteral("weather"), QStringLiteral("wether"));
    sent.replace(QStringLiteral("Everyone agreed"), QStringLiteral("Everyone agree"));
    SpellCheckResult result{QStringLiteral("en"), corrected, {}};
    result.issues = {{QStringLiteral("comittee"), QStringLiteral("committee"), 1, SpellIssue::Kind::spelling,
                      QStringLiteral("Committee is written with two m's.")},
                     {QStringLiteral("wether"), QStringLiteral("weather"), 1, SpellIssue::Kind::spelling,
                      QStringLiteral("Wether is a sheep; the climate is the weather.")},
                     {QStringLiteral("agree"), QStringLiteral("agreed"), 1, SpellIssue::Kind::grammar,
                      QStringLiteral("The sentence is in the past tense.")}};
    const QString json = QString::fromStdString(result.toJson().dump());
    const QString correctedKey = QStringLiteral("\"corrected\":\"");
    const qsizetype correctedFrom = json.indexOf(correctedKey) + correctedKey.size();

    std::vector<Run> results;
    for (int i = 0; i < runs; ++i) {
        app.mainViewModel().setText(sent);
        const PacedAnswer paced = pacedAnswer(splitInto(json, 250), 0us, correctedFrom);
        server.enqueue(paced.stream);
        FrameWatch watch(app.window(), server, paced, corrected.size(), [&app] {
            QQuickItem *review = visibleItem(app.window()->contentItem(), QStringLiteral("reviewText"));
            return review && isOnScreen(review) && !review->property("text").toString().isEmpty();
        });
        QTest::keyClick(app.window(), Qt::Key_Return, Qt::ControlModifier);
        results.push_back(measure(paced, server, watch));
        if (!results.back().ok)
            return {};
        QTest::qWait(500); // slid in
        app.mainViewModel().setShowResult(false);
        if (!QTest::qWaitFor([&] { return !app.item("resultCover")->isVisible(); }))
            return failed("the result screen did not close"), std::vector<Run>{};
    }
    return results;
}

// The card's timer that holds pieces back for a frame.
QObject *holdingTimer(QQuickItem *card)
{
    const QList<QObject *> children = card->findChildren<QObject *>(Qt::FindDirectChildrenOnly);
    for (QObject *child : children)
        if (qstrcmp(child->metaObject()->className(), "QQmlTimer") == 0)
            return child;
    return nullptr;
}

// Hides the busy indicator under `parent`; false when there is none.
bool hideIndicator(QQuickItem *parent)
{
    for (QQuickItem *child : parent->childItems()) {
        if (QByteArray(child->metaObject()->className()).startsWith("ActivityIndicator")) {
            child->setVisible(false);
            return true;
        }
        if (hideIndicator(child))
            return true;
    }
    return false;
}

// Gives the card `pieces` in bursts of `burst`, each burst at once, and waits after each until a
// frame has been drawn with all of it and the card holds nothing back. Not inlined, so that a
// profiler can count this alone.
[[gnu::noinline]] int feedTheCard(QQuickWindow *window, ArrivingText &arriving, QQuickItem *card,
                                  const QStringList &pieces, int burst)
{
    QObject *holding = holdingTimer(card);
    int given = int(arriving.text().size());
    int synced = 0;
    int frames = 0;
    bool drawn = false;
    QEventLoop loop;
    const QMetaObject::Connection connections[] = {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [&] { synced = card->property("length").toInt(); },
            Qt::DirectConnection),
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                ++frames;
                drawn = synced == given;
            },
            Qt::DirectConnection),
        // Looked at once the frame is done, and as the timer stops.
        QObject::connect(window, SIGNAL(frameSwapped()), &loop, SLOT(quit()), Qt::QueuedConnection),
        QObject::connect(holding, SIGNAL(runningChanged()), &loop, SLOT(quit())),
    };
    for (qsizetype from = 0; from < pieces.size(); from += burst) {
        drawn = false;
        for (qsizetype i = from; i < std::min(pieces.size(), from + burst); ++i) {
            arriving.append(pieces.at(i));
            given += int(pieces.at(i).size());
        }
        while (!drawn || holding->property("running").toBool())
            loop.exec();
    }
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    return frames;
}

// The `card` way in: a check waits for an answer that does not come, and its arriving text is
// given the pieces straight. Frames are drawn as soon as asked for, so that the first piece of a
// burst is drawn before the rest go in.
bool cardRuns(int runs)
{
    TemporaryPreferences preferences;
    preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
    AppRun app(*preferences.store);
    if (!QTest::qWaitForWindowExposed(app.window()))
        return failed("the window was not shown"), false;
    clockid_t windowThreadClock{};
    pthread_getcpuclockid(pthread_self(), &windowThreadClock);
    std::vector<double> cpu;
    int frames = 0;
    for (int i = 0; i < runs; ++i) {
        app.server.enqueue(StandInAnswer::silent());
        app.mainViewModel().setText(QStringLiteral("Teh cat sat."));
        if (!app.mainViewModel().check() || !app.server.waitForRequests(i + 1))
            return failed("the check did not start"), false;
        ArrivingText &arriving = *app.mainViewModel().arrivingText();
        const QStringList pieces = splitInto(answerText(1000, i + 1), 1000);
        arriving.append(pieces.first());
        QQuickItem *card = nullptr;
        if (!waitUntil(
                [&] { return (card = visibleItem(app.window()->contentItem(), QStringLiteral("arrivingText"))); }, 5s))
            return failed("the card did not show"), false;
        if (!hideIndicator(card->window()->contentItem()))
            return failed("no indicator on the card"), false;
        QTest::qWait(200);
        const auto before = PacedEventServer::cpuTime(windowThreadClock);
        frames = feedTheCard(app.window(), arriving, card, pieces.sliced(1), 10);
        cpu.push_back(ms(PacedEventServer::cpuTime(windowThreadClock) - before));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        if (!waitUntil([&] { return !app.mainViewModel().isRunning(); }, 5s))
            return failed("the check did not stop"), false;
    }
    std::sort(cpu.begin(), cpu.end());
    std::printf("The waiting card given 999 pieces of one character straight, in bursts of 10, its indicator "
                "hidden:\n");
    std::printf("  %-40s median %6.1f ms, worst %6.1f ms (%d frames)\n", "window thread CPU", cpu.at(cpu.size() / 2),
                cpu.back(), frames);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A second argument picks one way in (translate, check, cpu or card), as for a profiler.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    const bool card = only == QLatin1String("card");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Offscreen, a window draws its next frame 5 ms after asking, some 200 frames a second while
    // anything moves; a 60 Hz screen paces it to one frame each 16 ms, which is what users have.
    // The card alone draws as soon as asked (see cardRuns).
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME") || card)
        qputenv("QT_QPA_UPDATE_IDLE_TIME", card ? "0" : "16");
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    SystemFonts::loadWithoutFontCopies();
    SystemFonts::preferColourEmoji(TamoTypography::body().family());
    if (card)
        return cardRuns(runs) ? 0 : 1;

    clockid_t windowThreadClock{};
    pthread_getcpuclockid(pthread_self(), &windowThreadClock);
    PacedEventServer server(windowThreadClock);

    std::printf("Streamed answers in the composed window (%s), %d runs each; first piece %lld ms after the "
                "request, then 1,000 characters over %lld ms\n",
                qPrintable(QGuiApplication::platformName()), runs, static_cast<long long>(firstDeltaAfter.count()),
                static_cast<long long>(deltaSpan.count()));
    int failures = 0;

    if (wanted("translate")) {
        const std::vector<Run> translate = translateRuns(server, runs, 250, 0us);
        std::printf("Translate (plain answer), 250 pieces:\n");
        if (translate.empty()) {
            std::printf("  FAILED: the run did not complete\n");
            ++failures;
        } else {
            printLatency("first text on screen", summarise(translate, &Run::firstText), "first piece");
            printLatency("final text in the result", summarise(translate, &Run::final), "last piece");
            std::printf("  %-40s median %6.1f ms\n", "window thread busy meanwhile",
                        summarise(translate, &Run::finalCpu).median);
        }
    }

    if (wanted("check")) {
        const std::vector<Run> check = checkRuns(server, runs);
        std::printf("Check (corrected text, then the review), 250 pieces:\n");
        if (check.empty()) {
            std::printf("  FAILED: the run did not complete\n");
            ++failures;
        } else {
            printLatency("first corrected text on screen", summarise(check, &Run::firstText), "its piece");
            printLatency("review on screen", summarise(check, &Run::final), "last piece");
            std::printf("  %-40s median %6.1f ms\n", "window thread busy meanwhile",
                        summarise(check, &Run::finalCpu).median);
        }
    }

    if (wanted("cpu")) {
        // The terminal event a while after the last piece, so that the frame showing that piece is
        // still the waiting card's and the figure holds the pieces alone.
        const std::vector<Run> cpu = translateRuns(server, runs, 1000, 300ms);
        std::printf("Translate, 1,000 pieces of one character: window thread CPU, first piece sent to the frame "
                    "with the last:\n");
        if (cpu.empty()) {
            std::printf("  FAILED: the run did not complete\n");
            ++failures;
        } else {
            printLatency("whole answer on the card", summarise(cpu, &Run::allText), "last piece");
            const Summary pieces = summarise(cpu, &Run::piecesCpu);
            std::printf("  %-40s median %6.1f ms, worst %6.1f ms   target <= %lld ms\n", "CPU for 1,000 pieces",
                        pieces.median, pieces.worst, static_cast<long long>(cpuTarget.count()));
            std::printf("  %-40s median %6.1f ms, of which the waiting card's own drawing %6.1f ms\n",
                        "  (window thread in all", summarise(cpu, &Run::cpu).median,
                        summarise(cpu, &Run::idleCpu).median);
            std::printf("  %-40s  at its rate once the last piece is shown)\n", "");
            const Summary firstQuarter = summarise(cpu, &Run::firstQuarterCpu);
            const Summary lastQuarter = summarise(cpu, &Run::lastQuarterCpu);
            std::printf("  %-40s first 250 %6.1f ms, last 250 %6.1f ms (equal when appending is linear)\n",
                        "CPU per quarter of the pieces", firstQuarter.median, lastQuarter.median);
            std::printf("  %-40s median %d\n", "frames drawn meanwhile", cpu.at(cpu.size() / 2).frames);
        }
    }
    return failures == 0 ? 0 : 1;
}
