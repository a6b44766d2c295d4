/*
 * Lets QML tests set up, steer and read back the main screen. Setup goes through the view model
 * and the history in m_parts, while m_platform holds the server queue, clipboard, speech and
 * analytics records. Answers are queued for requests still to come. The stored texts are read
 * through the history's storage, not its in-memory list, so a test can tell what was saved from
 * what is merely held.
 */
#include "MainScreenHost.h"

#include "platform/SystemClipboard.h"

#include <QAccessible>
#include <QClipboard>
#include <QQuickWindow>
#include <QGuiApplication>

#include <chrono>

MainScreenHost::MainScreenHost(AppComposition &parts, StandInPlatform &platform)
    : m_parts(parts)
    , m_platform(platform)
{
}

void MainScreenHost::reset()
{
    m_parts.mainViewModel.setText({});
    m_parts.mainViewModel.setShowResult(false);
    m_parts.mainViewModel.setShowResultByHistory(false);
    m_parts.mainViewModel.setShowSettings(false);
    m_parts.mainViewModel.setSelectedResult(std::nullopt);
    m_parts.mainViewModel.failure()->dismiss();
    // The positions are collected first and deleted in one call, so none shifts while the loop
    // runs; three entries give 0, 1 and 2.
    QList<qsizetype> all;
    for (qsizetype i = 0; i < m_parts.core.history.dataset().size(); ++i)
        all.append(i);
    m_parts.core.history.deleteAt(all);
    clearClipboard();
    m_platform.analytics.events.clear();
    m_platform.synthesizer->spoken.clear();
    m_platform.synthesizer->queue.clear();
    m_platform.synthesizer->stopCount = 0;
}

void MainScreenHost::addEntries(const QStringList &correctedTexts)
{
    for (const QString &text : correctedTexts)
        m_parts.core.history.add(ResultHistoryModel::created(text, text, {}));
}

QString MainScreenHost::entryId(int position) const
{
    return m_parts.core.history.dataset().at(position).idText();
}

QStringList MainScreenHost::storedCorrectedTexts()
{
    QStringList texts;
    for (const ResultHistoryModel &entry : m_parts.core.history.load(m_parts.core.history.key()))
        texts.append(entry.corrected);
    return texts;
}

QString MainScreenHost::selectedCorrected() const
{
    return m_parts.mainViewModel.selectedResult() ? m_parts.mainViewModel.selectedResult()->corrected : QString();
}

void MainScreenHost::answerNextCheck(const QString &corrected, int delayMs)
{
    // The check result is itself JSON: it is dumped to a string and then wrapped as the text of a
    // response body, so it has to be parsed a second time after the body.
    const nlohmann::ordered_json result
        = {{"language", "en"}, {"corrected", corrected.toStdString()}, {"issues", nlohmann::ordered_json::array()}};
    m_platform.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromStdString(result.dump())))
                                  .after(std::chrono::milliseconds(delayMs)));
}

void MainScreenHost::setClipboard(const QString &text, int repeat)
{
    m_platform.clipboard.setText(text.repeated(repeat));
}

namespace {
// Adds a parent's name before those of its children. A hidden node drops its whole subtree, and
// with the root at depth 0 nothing below depth 64 is visited, which bounds the recursion. Null
// nodes end here too, so neither the caller nor the loop has to test for them.
void collectNames(QAccessibleInterface *node, QStringList &names, int depth)
{
    // A screen reader skips what is not shown, and so does this list.
    if (!node || depth > 64 || node->state().invisible)
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        names.append(name);
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, depth + 1);
}
} // namespace

QStringList MainScreenHost::accessibleNames(QQuickItem *anyItem) const
{
    QStringList names;
    // The item serves only to find its window, which is the root of the walk; a null item or one
    // outside a window gives an empty list.
    if (anyItem && anyItem->window())
        collectNames(QAccessible::queryAccessibleInterface(anyItem->window()), names, 0);
    return names;
}

void MainScreenHost::clearClipboard()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

QString MainScreenHost::clipboardText() const
{
    return m_platform.clipboard.text();
}

QString MainScreenHost::addCheckedEntry(const QString &orjinal, const QString &corrected, const QString &issuesJson)
{
    QList<SpellIssue> issues;
    for (const auto &item : nlohmann::json::parse(issuesJson.toStdString())) {
        SpellIssue issue;
        // The keys original, replacement and occurrence are required, as at() throws when one is
        // missing. The keys type and explanation may be left out and then give "grammar" and an
        // empty text.
        issue.original = QString::fromStdString(item.at("original").get<std::string>());
        issue.replacement = QString::fromStdString(item.at("replacement").get<std::string>());
        issue.occurrence = item.at("occurrence").get<std::int64_t>();
        issue.type = SpellIssue::kindFromRawValue(QString::fromStdString(item.value("type", std::string("grammar"))));
        issue.explanation = QString::fromStdString(item.value("explanation", std::string()));
        issues.append(issue);
    }
    // The first step has no issue list at all, while the second has one even when it is empty:
    // "[]" gives zero issues, not std::nullopt.
    ResultHistoryStepModel entered{orjinal, QStringLiteral("Orjinal"), std::nullopt, std::nullopt};
    ResultHistoryStepModel checked{corrected, QStringLiteral("Spell Check"), std::nullopt, issues};
    ResultHistoryModel entry = ResultHistoryModel::created(orjinal, corrected, {entered, checked});
    m_parts.core.history.add(entry);
    return entry.idText();
}

QStringList MainScreenHost::storedStepTexts(const QString &id) const
{
    // A second manager over the same store supplies the entries, so nothing is taken from the
    // running history's dataset. An unknown id gives an empty list, and so does an entry without
    // steps.
    ResultHistoryManager reread(m_platform.store);
    for (const ResultHistoryModel &entry : reread.dataset()) {
        if (entry.idText() != id)
            continue;
        QStringList texts;
        for (const auto &step : entry.steps)
            texts.append(step.text);
        return texts;
    }
    return {};
}

void MainScreenHost::answerText(const QString &text, int delayMs)
{
    m_platform.server.enqueue(
        StandInAnswer::json(ResponsesBody::withText(text)).after(std::chrono::milliseconds(delayMs)));
}

void MainScreenHost::answerStatus(int status, const QString &retryAfter)
{
    StandInAnswer answer = StandInAnswer::status(status);
    if (!retryAfter.isEmpty())
        answer.withHeader("Retry-After", retryAfter.toUtf8());
    m_platform.server.enqueue(answer);
}

void MainScreenHost::answerNever()
{
    m_platform.server.enqueue(StandInAnswer::silent());
}

QStringList MainScreenHost::loggedTools() const
{
    QStringList tools;
    for (const auto &event : m_platform.analytics.events)
        tools.append(event.parameters.value(QStringLiteral("tool")));
    return tools;
}

QStringList MainScreenHost::spokenTexts() const
{
    QStringList texts;
    for (const auto &utterance : m_platform.synthesizer->spoken)
        texts.append(utterance.text);
    return texts;
}
