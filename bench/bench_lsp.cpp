// The language server as an editor meets it: the real `quelmark-cli lsp` process through a pipe,
// a temporary profile, a 5,000-word Markdown file (prose with misspellings, headings, code blocks
// and links; every paragraph different, so nothing is answered from memory).
//  - open: from sending didOpen to receiving its diagnostics, the first document (the dictionary
//    is read then) and the median of the next ones;
//  - edit: one character typed into one paragraph, from didChange to the new diagnostics, with no
//    typing delay (diagnosticDelay 0): the server's own time plus the pipe's; median of 40;
//  - memory: the server's resident memory with ten such documents open, over the idle server
//    (initialized, nothing open) and over the server after one small check (the dictionary read).
//   bench_lsp
#include "LspTestClient.h"
#include "OfflineBenchText.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using json = nlohmann::json;

// A Markdown file of about `words` words; `variant` makes each file's paragraphs its own.
std::string markdown(int words, int variant)
{
    const QStringList sentences = OfflineBenchText::thousandCharacters().split(QStringLiteral(". "));
    std::string text = "# Committee notes " + std::to_string(variant) + "\n\n";
    int count = 0;
    for (int part = 0; count < words; ++part) {
        text += "## Meeting " + std::to_string(variant) + "." + std::to_string(part) + "\n\n";
        for (int i = 0; i < sentences.size(); ++i) {
            const QString &sentence = sentences.at((i + part) % sentences.size());
            text += sentence.toStdString() + " (item " + std::to_string(part * 100 + i) + "). ";
            count += int(sentence.count(QLatin1Char(' '))) + 3;
        }
        text += "See [the minutes](https://example.org/minutes_" + std::to_string(part) + ") for `teh_details`.\n\n";
        if (part % 4 == 0)
            text += "```\nlet recieved = teh_value;\n```\n\n";
    }
    return text;
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

static int run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"DATA", "CONFIG", "CACHE"})
        env.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)), home.filePath(QLatin1String(folder)));
    for (const char *name : {"OPENAI_API_KEY", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // The suggestion cache is made once, as after the app's first start.
    {
        LspTestClient warmUp(env);
        warmUp.initialize();
        warmUp.open("file:///warm.txt", "Teh cache.\n");
        warmUp.diagnostics("file:///warm.txt");
        warmUp.finish(LspTestClient::framed({{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}})
                      + LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}}));
    }

    LspTestClient client(env);
    client.initialize({}, {{"diagnosticDelay", 0}});
    QTest::qWait(200);
    const double idle = residentMiB(client.processId());

    QElapsedTimer timer;
    std::vector<double> opens;
    std::size_t diagnosticCount = 0;
    int wordCount = 0;
    for (int document = 0; document < 10; ++document) {
        const std::string text = markdown(5000, document);
        if (document == 0) {
            wordCount = int(QString::fromStdString(text)
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                .size());
        }
        const std::string uri = "file:///notes" + std::to_string(document) + ".md";
        timer.start();
        client.open(uri, text, "markdown");
        diagnosticCount = client.diagnostics(uri).size();
        opens.push_back(millisecondsSince(timer));
    }
    QTest::qWait(200);
    const double tenOpen = residentMiB(client.processId());

    std::vector<double> edits;
    const std::string uri = "file:///notes0.md";
    for (int edit = 0; edit < 40; ++edit) {
        const json at = {{"line", 4}, {"character", 10}};
        const json change = edit % 2 == 0
            ? json{{"range", {{"start", at}, {"end", at}}}, {"text", "x"}}
            : json{{"range", {{"start", at}, {"end", {{"line", 4}, {"character", 11}}}}}, {"text", ""}};
        timer.start();
        client.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", edit + 2}}}, {"contentChanges", {change}}});
        client.diagnostics(uri);
        edits.push_back(millisecondsSince(timer));
    }

    std::printf("Document: %d words of Markdown, %zu diagnostics\n", wordCount, diagnosticCount);
    std::printf("Open to diagnostics: first %.1f ms (dictionary read), median of the next nine %.1f ms\n",
                opens.front(), median(std::vector<double>(opens.begin() + 1, opens.end())));
    std::printf("One-character edit to diagnostics (no typing delay): median %.2f ms, worst %.2f ms of 40\n",
                median(edits), *std::max_element(edits.begin(), edits.end()));
    std::printf("Resident memory: idle %.1f MiB; ten documents open %.1f MiB; %.1f MiB over the idle server\n", idle,
                tenOpen, tenOpen - idle);
    client.finish(LspTestClient::framed({{"jsonrpc", "2.0"}, {"id", 98}, {"method", "shutdown"}})
                  + LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}}));
    return 0;
}

int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "bench_lsp: %s\n", failure.what());
        return 1;
    }
}
