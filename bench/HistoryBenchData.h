#pragma once

// The history the benchmarks measure against: entries of ~1,000-character texts with three
// steps and ten issues, written through the app's own history code.
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QString>

namespace HistoryBenchData {

inline QString textOf(int seed, int length)
{
    static const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog while teh cat sleeps ");
    QString text;
    text.reserve(length);
    for (int i = 0; text.size() < length; ++i)
        text += words.at((i * 7 + seed) % words.size());
    return text;
}

inline ResultHistoryModel sampleEntry(int seed)
{
    const QString text = textOf(seed, 1000);
    QList<SpellIssue> issues;
    for (int i = 0; i < 10; ++i)
        issues.append({QStringLiteral("teh"), QStringLiteral("the"), i + 1, SpellIssue::Kind::spelling,
                       QStringLiteral("A common misspelling of the article.")});
    return ResultHistoryModel::created(
        text, textOf(seed + 1, 1000),
        {{text, QStringLiteral("Orjinal"), std::nullopt, std::nullopt},
         {textOf(seed + 1, 1000), QStringLiteral("Spell Check"), std::nullopt, issues},
         {textOf(seed + 2, 1000), QStringLiteral("Translate"), QStringLiteral("Turkish"), std::nullopt}});
}

// Adds `count` entries to the history in the preferences file at path, one check at a time.
inline void writeHistory(const QString &path, int count)
{
    SqlitePreferencesStore store(path);
    ResultHistoryManager manager(store);
    for (int i = 0; i < count; ++i)
        manager.add(sampleEntry(i));
}

} // namespace HistoryBenchData
