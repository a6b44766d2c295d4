#pragma once

#include "history/ResultHistoryModel.h"
#include "platform/PreferencesStore.h"

#include <QList>
#include <QString>

#include <cstdint>

// Keeps one stored history list (one JSON blob per entry, newest first) in step with a list of
// entries, writing only the elements that changed.
//
// Sharing the file with another process (the app and the command-line tool): every write is
// made against the list revision this object last saw. When another process wrote in between,
// the write is refused, this object reads what the other one changed (only the changed
// elements) and applies its own change on top: entries the other process added or changed are
// kept, entries it deleted stay deleted, and this object only ever removes elements it removed
// itself. The stored list then also holds the other process's work, so callers take entries().
class ResultHistoryStorage {
public:
    ResultHistoryStorage(PreferencesStore &store, QString key);

    const QString &key() const { return m_key; }

    // Reads the whole list. Undecodable elements are skipped here and removed by the next write.
    QList<ResultHistoryModel> load();

    // Make the stored list equal `list` (plus other processes' changes). Each returns true when
    // other processes' changes were merged in, so that the stored list is entries(), not `list`.
    bool save(const QList<ResultHistoryModel> &list);
    // Shortcuts for callers whose list equals entries() before their one change.
    bool insertFront(const ResultHistoryModel &entry);
    bool replaceAt(qsizetype index, const ResultHistoryModel &entry);
    bool removeAt(qsizetype index);
    // Reads what other processes changed; true when anything did.
    bool refresh();

    // The stored list as this object last read or wrote it.
    QList<ResultHistoryModel> entries() const;
    // False while the last write failed; the next save then writes that change again.
    bool isInStep() const { return m_inStep; }

private:
    struct Row {
        std::int64_t rowId = 0;
        std::int64_t revision = 0;
        ResultHistoryModel entry;
    };
    // A change in terms of stored elements, so that it can be re-applied after a refresh.
    struct Plan {
        enum class Shape { general, insertFront, replaceAt, removeAt };
        Shape shape = Shape::general;
        qsizetype index = 0; // the row the shortcut shapes touch
        QList<std::int64_t> removals;
        QList<std::pair<std::int64_t, ResultHistoryModel>> replacements;
        QList<std::pair<std::int64_t, ResultHistoryModel>> insertions; // before row id, 0: at the end
    };

    Plan diff(const QList<ResultHistoryModel> &list) const;
    bool commit(Plan plan);
    bool synchronise();
    void rebase(Plan &plan, const QList<Row> &previousRows) const;
    void applyInPlace(const Plan &plan, std::int64_t revision, const QList<std::int64_t> &insertedIds);
    void applyByRebuild(const Plan &plan, std::int64_t revision, const QList<std::int64_t> &insertedIds);
    bool readRows(const BlobListSnapshot &snapshot, const QList<Row> &known, bool &needsFullRead);

    PreferencesStore &m_store;
    QString m_key;
    QList<Row> m_rows;
    QList<std::int64_t> m_undecodable;
    std::int64_t m_revision = 0;
    bool m_inStep = true;
};
