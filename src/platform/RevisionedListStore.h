#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <expected>
#include <optional>
#include <utility>

// One element of a stored list as read back by blobListSnapshot().
struct BlobListRow {
    // Stable identity of the element while it stays in the list; never reused for another element.
    std::int64_t rowId = 0;
    // The list revision that last wrote this element.
    std::int64_t revision = 0;
    // Left out for elements the reader already has (written at or before its known revision),
    // and for elements read through their companion.
    std::optional<QByteArray> blob;
    // A small second value the writer attached to the element (for example what a list shows of
    // it); present only when the reader asked for companions.
    std::optional<QByteArray> companion;
};

// A list with its revision. The revision changes with every write of the list, by any process,
// and never repeats, so a reader can tell whether its copy is current.
struct BlobListSnapshot {
    std::int64_t revision = 0;
    QList<BlobListRow> rows; // in list order
};

// A change to one stored list, applied in one transaction. Row ids refer to the list as it stood
// before the edit, so a new element may be placed before an element the same edit removes.
// A companion is written together with its blob; writing a blob without one drops the old one,
// so a companion never outlives the value it was made from. The same holds for the element's search
// text: the words a search finds it by (see blobListSearch()).
struct BlobListEdit {
    // An insertion anchor that means "in front of the whole list".
    static constexpr std::int64_t front = -1;

    struct Replacement {
        std::int64_t rowId = 0;
        QByteArray blob;
        QByteArray companion; // empty: none
        std::optional<QString> searchText; // none: to be given later (see blobListWithoutSearchText())
    };
    struct Insertion {
        // The element the new one goes in front of; 0 places it at the end of the list and
        // `front` at its start. Several insertions before the same element keep their order here.
        std::int64_t beforeRowId = 0;
        QByteArray blob;
        QByteArray companion; // empty: none
        std::optional<QString> searchText; // none: to be given later (see blobListWithoutSearchText())
    };
    QList<std::int64_t> removals;
    QList<Replacement> replacements;
    QList<Insertion> insertions;

    bool isEmpty() const { return removals.isEmpty() && replacements.isEmpty() && insertions.isEmpty(); }
};

struct BlobListEditResult {
    std::int64_t revision = 0;
    QList<std::int64_t> insertedRowIds; // in the order of BlobListEdit::insertions
};

// The words an element is found by, given after it was written (see blobListWithoutSearchText()).
struct BlobListSearchText {
    std::int64_t rowId = 0;
    std::int64_t revision = 0; // the element's revision the text was made from
    QString text;
};

enum class BlobListEditError {
    stale, // the list changed since the caller's revision; nothing was written
    failed, // the store could not write; nothing was written
};

// Long lists of byte blobs that several processes change at once, element by element: a reader
// learns what changed since the revision it knows, and a writer changes only the elements it
// names, refused when the list moved on meanwhile.
class RevisionedListStore {
public:
    virtual ~RevisionedListStore() = default;

    // Which values a snapshot carries, for the elements written after the reader's known revision.
    enum class SnapshotValues {
        blobs, // every such element's blob
        companionsOrBlobs, // its companion where it has one, else its blob
        blobsWithoutCompanion, // only the blobs of elements without a companion; nothing else
    };

    // The list's revision and its elements in order, with the values asked for of the elements
    // written after knownRevision (0: all of them). Absent when there is no list under the key
    // (or a value of another type).
    virtual std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision = 0,
                                                             SnapshotValues values = SnapshotValues::blobs) const
        = 0;
    // The row ids of the first `count` elements, in order, read from the order alone; absent when
    // there is no list under the key. Costs what it returns, not the list.
    virtual std::optional<QList<std::int64_t>> blobListHead(const QString &key, qsizetype count) const
    {
        // Values only of elements written after the newest revision: none.
        const auto snapshot = blobListSnapshot(key, std::numeric_limits<std::int64_t>::max());
        if (!snapshot)
            return std::nullopt;
        QList<std::int64_t> ids;
        for (qsizetype i = 0; i < std::min(count, snapshot->rows.size()); ++i)
            ids.append(snapshot->rows[i].rowId);
        return ids;
    }
    // The blob of one element; absent when the element is no longer in the list.
    virtual std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const = 0;
    // The companions of the given elements, by row id; elements without one are left out.
    virtual std::optional<QList<std::pair<std::int64_t, QByteArray>>>
    blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const = 0;
    // The longest start of a companion that blobListFindByCompanion() looks up.
    static constexpr qsizetype companionLookupBytes = 32;
    // The row ids of the elements whose companion starts with `prefix` (at most
    // companionLookupBytes long), in list order, found without reading the list: the cost does
    // not grow with its length. Absent when the store cannot look companions up this way; the
    // caller then has to read the companions themselves.
    virtual std::optional<QList<std::int64_t>> blobListFindByCompanion(const QString &key,
                                                                       const QByteArray &prefix) const
    {
        Q_UNUSED(key);
        Q_UNUSED(prefix);
        return std::nullopt;
    }
    // The row ids of the elements whose search text holds every one of the words, in list order.
    // Each word is matched as a whole word, ignoring case and accents; the last one also as the
    // start of a word, so that a word being typed already finds. A word is only ever text to look
    // for, never an instruction to the search. Found through an index: the cost grows with the
    // matches, not the list. Absent when the store cannot search.
    virtual std::optional<QList<std::int64_t>> blobListSearch(const QString &key, const QStringList &words) const
    {
        Q_UNUSED(key);
        Q_UNUSED(words);
        return std::nullopt;
    }
    // Up to `limit` elements written without a search text, each with its blob and revision, so
    // that their words can be given with setBlobListSearchTexts(); absent when the store cannot say.
    virtual std::optional<QList<BlobListRow>> blobListWithoutSearchText(const QString &key, qsizetype limit) const
    {
        Q_UNUSED(key);
        Q_UNUSED(limit);
        return std::nullopt;
    }
    // How many elements still have no search text.
    virtual qsizetype blobListCountWithoutSearchText(const QString &key) const
    {
        Q_UNUSED(key);
        return 0;
    }
    // Gives elements their search text, all in one transaction. An element that is gone, or was
    // written again since the given revision, is left as it is. Does not change the list's revision:
    // what a reader has of the list stays current.
    virtual bool setBlobListSearchTexts(const QString &key, const QList<BlobListSearchText> &texts)
    {
        Q_UNUSED(key);
        Q_UNUSED(texts);
        return false;
    }
    // Applies the edit only if the list is still at expectedRevision (0: no list under the key,
    // in which case a value of another type is replaced by the new list). Without an expected
    // revision the edit is applied to whatever the list holds; it may then only insert in front.
    virtual std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision, const BlobListEdit &edit) = 0;
};
