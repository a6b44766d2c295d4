#pragma once

#include "history/EntryRead.h"
#include "history/HistoryEntrySummary.h"
#include "history/ResultHistoryModel.h"
#include "platform/RevisionedListStore.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One stored history list (one JSON blob per entry, newest first, each with its summary beside
// it) and this process's view of it. The view holds only what a list shows: the elements' ids
// and revisions, and the summaries of the rows asked for; an entry is read and decoded whole
// only when it is asked for. A change writes the elements it touches, nothing else.
//
// A change is kept in memory until it is written: a write that fails (busy, disk full) leaves
// the change here, and the next write stores it.
//
// Sharing the file with another process (the app and the command-line tool): every write is
// made against the list revision this object last saw. When another process wrote in between,
// the write is refused, this object reads what the other one changed (only the changed
// elements) and applies its own changes on top: entries the other process added or changed are
// kept, entries it deleted stay deleted (and a change made here to one of them is dropped),
// and this object only ever removes elements it removed itself. A change of a stored entry is
// kept as what it changes (a step added, a text set), never as a copy of the entry: each write
// reads the entry as stored at that moment and applies the change to it, so another process's
// work on the same entry stays.
//
// A stored element that cannot be decoded is never written over and never removed (only the
// user's delete removes an entry): with a readable summary it is listed and reads as
// unreadable; without one it is not listed at all.
class ResultHistoryStorage {
public:
    ResultHistoryStorage(RevisionedListStore &store, QString key);

    const QString &key() const { return m_key; }

    // The list's size; the first call reads the list's order (not its values).
    qsizetype size();
    HistoryEntrySummary summaryAt(qsizetype index);
    // The summaries of the first `count` entries. Before anything needed the whole list, only
    // those elements are read, not the list's order.
    QList<HistoryEntrySummary> newestSummaries(qsizetype count);
    // The whole entry as stored, with the changes made here that are not written yet.
    EntryRead entryAt(qsizetype index);
    // The first entry with the id, as entryAt() reads it. Found through the store's lookup of
    // summaries, so the cost does not grow with the list; only an id the lookup does not know
    // (an entry without a summary, or none at all) walks the list.
    EntryRead entryWithId(const QUuid &id);
    // The position of the first entry with the id, reading summaries from the front; -1 if none.
    qsizetype indexOf(const QUuid &id);
    // A number that names the row at index for as long as it stays in the list, across merges.
    std::uint64_t handleAt(qsizetype index);
    qsizetype indexOfHandle(std::uint64_t handle) const;

    // Each change returns true when other processes' changes were merged into the list.
    bool insertFront(const ResultHistoryModel &entry);
    // Applies change to the first entry with the id as stored at the moment of writing, and
    // writes it. Nothing is written for an entry that is missing or unreadable.
    struct Modified {
        bool merged = false; // other processes' changes were merged into the list
        qsizetype index = -1; // the entry's position afterwards; -1 when it is not listed
        EntryRead entry; // the entry as it stands after the change (as entryAt() reads it)
    };
    Modified modify(const QUuid &id, const EntryChange &change);
    bool removeAt(qsizetype index);
    // Makes the list `list` exactly, then writes it whole.
    bool replaceAll(const QList<ResultHistoryModel> &list);
    // Writes what is not written yet, or else reads what other processes changed; true when
    // the list changed.
    bool refresh();

    // The positions of the entries whose texts (original, corrected, every step's) hold every one
    // of the words, in list order (see RevisionedListStore::blobListSearch() for how words match).
    // Stored entries are found through the store's index, at a cost that grows with the matches;
    // an entry not stored yet is matched here.
    QList<qsizetype> search(const QStringList &words);
    // Gives up to `count` stored entries that were written without their words (by an older
    // version, or another tool) their words, in one write; returns how many it looked at, 0 when
    // none is left. Each call is one transaction: stopped at any point, nothing is lost.
    qsizetype indexWithoutSearchText(qsizetype count);
    // How many stored elements still wait for their words.
    qsizetype countWithoutSearchText() const;

    // Every stored entry, decoded; undecodable elements are skipped. Leaves this view as it is.
    QList<ResultHistoryModel> readAll() const;

    // False while a change is not written; the next change or refresh() writes it.
    bool isInStep() const { return m_inStep; }
    // A change (an entry added, changed or removed) waits to be written.
    bool hasUnsavedWork() const;

private:
    struct Row {
        std::uint64_t handle = 0;
        std::int64_t rowId = 0; // 0: not stored yet
        std::int64_t revision = 0;
        std::optional<HistoryEntrySummary> summary;
        std::optional<ResultHistoryModel> unsaved; // the entry of a row not stored yet
    };
    // What the next write does, and the summaries it gives the rows it changes.
    struct PendingWrite {
        BlobListEdit edit;
        QHash<std::int64_t, HistoryEntrySummary> changedSummaries;
    };

    void ensureLoaded();
    // A stored element as a row; nothing for an element that is not an entry (kept, not listed).
    std::optional<Row> rowFrom(const BlobListRow &stored);
    void fetchSummaries(qsizetype index);
    std::optional<QList<HistoryEntrySummary>> headSummaries(qsizetype count) const;
    // The stored element with the row id, decoded, with the changes waiting for it applied.
    EntryRead storedEntry(std::int64_t rowId) const;
    // The first stored element of an entry with the id, through the store's lookup; nothing
    // when the lookup finds none or cannot look up.
    std::optional<std::int64_t> lookUp(const QUuid &id) const;
    qsizetype indexOfRow(std::int64_t rowId) const;
    // Reads the entries with waiting changes as stored now; drops the changes of an entry that
    // is gone or cannot be decoded.
    PendingWrite pendingWrite();
    bool commit();
    bool merge();
    Row unsavedRow(const ResultHistoryModel &entry);

    RevisionedListStore &m_store;
    QString m_key;
    bool m_loaded = false;
    QList<Row> m_rows;
    QList<std::int64_t> m_removed; // removed here, not written yet
    // Changes of stored entries not written yet, by row id, in the order they were made.
    QHash<std::int64_t, QList<EntryChange>> m_changes;
    QSet<std::int64_t> m_unlisted; // stored elements that are not entries; kept as they are
    std::int64_t m_revision = 0;
    std::uint64_t m_nextHandle = 1;
    bool m_inStep = true;
};
