#pragma once

#include "history/ResultHistoryModel.h"
#include "history/ResultHistoryStorage.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class PreferencesStore;

// The history: every checked text with its stages, newest first, kept in the preferences store
// under "HistoryManager" and written through after every change. After every operation the
// stored list equals `dataset`, entry for entry, in order.
//
// The app and the command-line tool may use the same file at once. A write never loses the
// other's work: entries the other process added or changed are merged into `dataset` at this
// manager's next write (or refresh()), entries it deleted leave `dataset` too, and a delete here
// only removes the entries deleted here. Used on the main thread only.
class ResultHistoryManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<ResultHistoryModel> dataset READ dataset NOTIFY datasetChanged)
    Q_PROPERTY(QString key READ key CONSTANT)
public:
    // The app's history on the standard preferences store, loaded on first use.
    static ResultHistoryManager &shared();

    // A history on the given store (which must outlive it), loaded at once.
    explicit ResultHistoryManager(PreferencesStore &store, QObject *parent = nullptr);
    ~ResultHistoryManager() override;

    const QList<ResultHistoryModel> &dataset() const { return m_dataset; }
    QString key() const { return QStringLiteral("HistoryManager"); }

    // Puts a new entry at the front and saves.
    void add(const ResultHistoryModel &entry);
    // Replaces the first entry with the same id (if any) and saves.
    void update(const ResultHistoryModel &entry);
    // Removes the entries at the given positions of `dataset` as it stood when the user acted,
    // highest position first, saving after each removal. A position outside the list removes
    // nothing and logs "Geçersiz indeks.".
    void deleteAt(const QList<qsizetype> &positions);
    // Takes in what another process changed meanwhile; dataset changes only when it did.
    void refresh();

    // The entries stored under key; undecodable elements are skipped. Does not touch dataset.
    QList<ResultHistoryModel> load(const QString &key);
    // Writes list under key, replacing the stored list. Does not touch dataset.
    void save(const QList<ResultHistoryModel> &list, const QString &key);

signals:
    void datasetChanged();

private:
    // Writes the dataset after a change that `fastWrite` (the same change in stored terms)
    // expresses, or by comparison when the dataset and the stored list may differ. True when
    // other processes' work was merged into the dataset.
    template <typename FastWrite> bool persist(FastWrite fastWrite);

    PreferencesStore &m_store;
    ResultHistoryStorage m_storage;
    QList<ResultHistoryModel> m_dataset;
    // False after load() or save() of our key were called from outside, until the next full write.
    bool m_datasetMatchesStorage = true;
};
