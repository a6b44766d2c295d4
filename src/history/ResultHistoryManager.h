#pragma once

#include "history/ResultHistoryDataset.h"
#include "history/ResultHistoryModel.h"
#include "history/ResultHistoryStorage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class RevisionedListStore;

// The history: every checked text with its stages, newest first, kept in the preferences store
// under "HistoryManager" and written through after every change. After every operation the
// stored list equals `dataset`, entry for entry, in order; a change that could not be written
// stays in `dataset` and is written with the next change. A stored element that cannot be
// decoded is the one exception: it is never written over or removed (only the user's delete
// removes an entry), and its bytes stay where they are; `dataset` lists it when what its row
// shows can still be read, and reading it whole says it is unreadable.
//
// However long the history grows, an action costs the same: the list is read when first looked
// at, and then only its order and what rows show; an entry is decoded whole when it is read, and
// a change writes that entry alone.
//
// The app and the command-line tool may use the same file at once. A write never loses the
// other's work: entries the other process added or changed are merged into `dataset` at this
// manager's next write (or refresh()), entries it deleted leave `dataset` too, and a delete here
// only removes the entries deleted here. Within one entry, modify() keeps the other's work too.
// Used on the main thread only.
class ResultHistoryManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the one history store.")
    Q_PROPERTY(QString key READ key CONSTANT)
    // False while a change could not be written yet (see isSaved()).
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY isSavedChanged)
    // True while entries stored by an older version are being indexed for search (see search()).
    Q_PROPERTY(bool isIndexing READ isIndexing NOTIFY indexingChanged)
    // How much of that indexing is done, from 0 to 1.
    Q_PROPERTY(double indexingProgress READ indexingProgress NOTIFY indexingChanged)
public:
    // A history on the given store (which must outlive it).
    explicit ResultHistoryManager(RevisionedListStore &store, QObject *parent = nullptr);
    ~ResultHistoryManager() override;

    const ResultHistoryDataset &dataset() const { return m_dataset; }
    QString key() const { return QStringLiteral("HistoryManager"); }

    // Puts a new entry at the front and saves.
    void add(const ResultHistoryModel &entry);
    // Replaces the first entry with the same id (if any) and saves. An entry that is stored but
    // cannot be read is left as it is.
    void update(const ResultHistoryModel &entry);
    // The entry with the id as stored now (with the changes made here that wait to be written).
    // Found by its id: the cost is the same at any history size.
    EntryRead entryWithId(const QUuid &id);
    // Applies change to the entry with the id as it is stored at the moment of writing, and
    // saves: what another process changed in the same entry meanwhile stays (a step it added, a
    // text it set), and what change sets is written on top. Returns the entry as it stands
    // afterwards. An entry that is missing or cannot be read is not written (and a stored element
    // that cannot be read keeps its bytes); a missing one still picks up other processes' work.
    EntryRead modify(const QUuid &id, const EntryChange &change);
    // Removes the entries at the given positions of `dataset` as it stood when the user acted,
    // highest position first, saving after each removal. A position outside the list removes
    // nothing and logs "Geçersiz indeks.".
    void deleteAt(const QList<qsizetype> &positions);
    // Writes a change that is not stored yet, or takes in what another process changed meanwhile.
    void refresh();
    // Every change so far is in the file. False after a write failed (disk full, file locked by
    // another program past the wait): the change is kept here and written with the next change,
    // the next change of the file, or the next attempt (every half minute while unsaved).
    bool isSaved() const { return !m_storage.hasUnsavedWork(); }

    // The positions in `dataset` of the entries that hold every word typed (in the original, the
    // corrected text or any step's text), in list order; nothing for blank input. Words match
    // whole, ignoring case and accents, the last one also as the start of a word. Found through
    // the store's full-text index, so the answer comes as fast at any history size.
    QList<qsizetype> search(const QString &typed);
    // Entries stored without their words (by a version before the index) are indexed in the
    // background, in small batches, starting once the event loop runs; each batch is one write,
    // so stopping at any moment loses nothing. Until then a search misses them.
    bool isIndexing() const { return m_indexTotal > 0; }
    double indexingProgress() const;
    // Indexes every entry still waiting, now (for a caller without an event loop).
    void indexAll();

    // The entries stored under key; undecodable elements are skipped. Does not touch dataset.
    QList<ResultHistoryModel> load(const QString &key);
    // Writes list under key, replacing the stored list. Does not touch dataset; the manager takes
    // in the stored list (as another process's work) at its next write or refresh().
    void save(const QList<ResultHistoryModel> &list, const QString &key);

signals:
    // After every change of `dataset`, following the finer signal that says what changed.
    void datasetChanged();
    void entryInserted(int position);
    void entryReplaced(int position);
    void entryRemoved(int position);
    // Anything else changed (another process's work was merged in).
    void datasetReset();
    void isSavedChanged();
    void indexingChanged();

private:
    // Announces a change of isSaved, and keeps trying while something waits to be written.
    void followSavedState();

    RevisionedListStore &m_store;
    ResultHistoryStorage m_storage;
    ResultHistoryDataset m_dataset{m_storage};
    // Indexes one batch of entries stored without their words, and schedules the next.
    void indexNextBatch();

    bool m_wasSaved = true;
    QTimer m_retry;
    QTimer m_indexing;
    qsizetype m_indexTotal = 0; // entries waiting when indexing began; 0 when none waits
    qsizetype m_indexDone = 0;
};
