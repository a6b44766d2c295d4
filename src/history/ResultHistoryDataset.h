#pragma once

#include "history/EntryRead.h"
#include "history/HistoryEntrySummary.h"
#include "history/ResultHistoryModel.h"

#include <QList>

#include <cstdint>

#include <iterator>

class ResultHistoryStorage;

// The history's entries, newest first, as the store's `dataset` gives them: a list that reads
// an entry when it is asked for, so that holding it costs only what is shown of it.
class ResultHistoryDataset {
public:
    explicit ResultHistoryDataset(ResultHistoryStorage &storage)
        : m_storage(&storage)
    {
    }

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The entry at index, decoded whole. An entry another process deleted a moment ago, or one
    // that cannot be decoded, reads as what its row shows (id, time, preview); read() tells them
    // apart. Never write such a stand-in back: change entries through the manager's modify().
    ResultHistoryModel at(qsizetype index) const;
    // The entry at index as stored, or why it cannot be read (deleted meanwhile, or damaged).
    EntryRead read(qsizetype index) const;
    ResultHistoryModel operator[](qsizetype index) const { return at(index); }
    ResultHistoryModel first() const { return at(0); }
    HistoryEntrySummary summaryAt(qsizetype index) const;
    // The summaries of the first `count` entries; reads only those until the whole list is needed.
    QList<HistoryEntrySummary> newest(qsizetype count) const;
    // Names the entry at index for as long as it stays in the list, also across merges of other
    // processes' work, so that a view can tell which rows came and went.
    std::uint64_t handleAt(qsizetype index) const;
    // Every entry, decoded; costs the whole history.
    QList<ResultHistoryModel> toList() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ResultHistoryModel;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = ResultHistoryModel;

        const_iterator(const ResultHistoryDataset *dataset, qsizetype index)
            : m_dataset(dataset)
            , m_index(index)
        {
        }
        ResultHistoryModel operator*() const { return m_dataset->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const ResultHistoryDataset *m_dataset;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    ResultHistoryStorage *m_storage;
};
