// Writes history entries into a preferences file from a process of its own.
//   add <file> <label> <count>: adds entries "<label> 1" ... "<label> <count>", one save each.
//   delete <file> <position>: deletes the entry at that position, as the history screen does.
//   churn <file>: endlessly adds entry "n" and then updates it with a second step, numbering on from
//                 the stored list; prints n after each completed add and update.
//   step <file> <id> <text>: adds a "Rewrite" step with the text to the entry with the id, as the
//                 command-line tool's `tool` does while the window has the entry open.
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
ResultHistoryModel entryLabelled(const QString &label)
{
    // Long texts make each write take a while, so a kill often lands inside one.
    const QString text = label + QStringLiteral(" ") + QString(4000, QLatin1Char('x'));
    return ResultHistoryModel::created(text, text, {{text, QStringLiteral("Orjinal"), std::nullopt, std::nullopt}});
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    SqlitePreferencesStore store(args[2]);
    ResultHistoryManager manager(store);
    if (args[1] == QLatin1String("add") && args.size() == 5) {
        for (int i = 1; i <= args[4].toInt(); ++i)
            manager.add(entryLabelled(args[3] + QStringLiteral(" ") + QString::number(i)));
        return 0;
    }
    if (args[1] == QLatin1String("delete") && args.size() == 4) {
        manager.deleteAt({args[3].toLongLong()});
        return 0;
    }
    if (args[1] == QLatin1String("step") && args.size() == 5) {
        const QUuid id = QUuid::fromString(args[3]);
        for (qsizetype i = 0; i < manager.dataset().size(); ++i) {
            if (manager.dataset().summaryAt(i).id != id)
                continue;
            ResultHistoryModel grown = manager.dataset().at(i);
            grown.steps.append({args[4], QStringLiteral("Rewrite"), QString(), std::nullopt});
            manager.update(grown);
            return 0;
        }
        return 1;
    }
    if (args[1] == QLatin1String("churn")) {
        for (qsizetype n = manager.dataset().size() + 1;; ++n) {
            manager.add(entryLabelled(QString::number(n)));
            ResultHistoryModel grown = manager.dataset().first();
            grown.steps.append({grown.corrected, QStringLiteral("Spell Check"), std::nullopt, QList<SpellIssue>()});
            manager.update(grown);
            std::printf("%lld\n", static_cast<long long>(n));
            std::fflush(stdout);
        }
    }
    return 2;
}
