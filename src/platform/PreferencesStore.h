#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <expected>
#include <optional>

// One element of a stored list as read back by blobListSnapshot().
struct BlobListRow {
    // Stable identity of the element while it stays in the list; never reused for another element.
    std::int64_t rowId = 0;
    // The list revision that last wrote this element.
    std::int64_t revision = 0;
    // Left out for elements the reader already has (written at or before its known revision),
    // and for elements read through their companion.
    std::optional<QByteArray> blob;
    // A second form of the same value that the writer attached to the element (for example one
    // that is faster to read); present only when the reader asked for companions.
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
// so a companion never outlives the value it was made from.
struct BlobListEdit {
    struct Replacement {
        std::int64_t rowId = 0;
        QByteArray blob;
        QByteArray companion; // empty: none
    };
    struct Insertion {
        // The element the new one goes in front of; 0 places it at the end of the list.
        // Several insertions before the same element keep their order here.
        std::int64_t beforeRowId = 0;
        QByteArray blob;
        QByteArray companion; // empty: none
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

enum class BlobListEditError {
    stale,  // the list changed since the caller's revision; nothing was written
    failed, // the store could not write; nothing was written
};

// The app's key-value preferences: booleans, 64-bit integers and ordered lists of byte blobs
// under string keys. A value stored under a key as another type reads as absent.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The app's own store (the SQLite file under the app data folder), opened on first use.
    static PreferencesStore &standard();

    virtual std::optional<bool> boolValue(const QString &key) const = 0;
    virtual void setBool(const QString &key, bool value) = 0;

    virtual std::optional<std::int64_t> integerValue(const QString &key) const = 0;
    virtual void setInteger(const QString &key, std::int64_t value) = 0;

    virtual std::optional<QList<QByteArray>> blobList(const QString &key) const = 0;
    virtual void setBlobList(const QString &key, const QList<QByteArray> &blobs) = 0;

    // Finer-grained list access, so that a long list is changed by writing only the elements
    // that changed. Absent when there is no list under the key (or another type).
    // Values are only read for elements written after knownRevision (0: all of them); with
    // preferCompanions an element that has a companion gives the companion instead of its blob.
    virtual std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision = 0,
                                                             bool preferCompanions = false) const = 0;
    // Applies the edit only if the list is still at expectedRevision (0: no list under the key,
    // in which case a value of another type is replaced by the new list).
    virtual std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::int64_t expectedRevision, const BlobListEdit &edit) = 0;

    virtual void remove(const QString &key) = 0;
};
