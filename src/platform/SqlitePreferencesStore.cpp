/*
 * Keeps single values and ordered lists of blobs in an SQLite file. A key's row in `preference`
 * tells its kind and holds its value, which for a list is the revision; the list's elements are
 * rows of `list_element`, read by position, then id. Database work goes through guarded(), which
 * may run the same lambda twice, so a lambda must not build on what an earlier run left.
 * setBlobList and editBlobList take a new revision and stamp it on the elements they write; a
 * reader passes the last revision it saw and is spared the older values.
 */
#include "platform/SqlitePreferencesStore.h"
#include "platform/LogCategories.h"

#include "platform/FullTextQuery.h"
#include "platform/SqliteStatement.h"

#include <QDebug>
#include <QHash>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>

namespace {

using Kind = PreferencesDatabaseFile::Kind;

// Spacing between the order positions of neighbouring list elements, so that new elements
// usually fit between two existing ones without renumbering the list.
constexpr std::int64_t positionGap = std::int64_t(1) << 20;

// The key's row: its kind and its value (a list's value is its revision). Inside a transaction.
void writePreferenceRow(sqlite3 *db, const QString &key, Kind kind, std::int64_t value)
{
    // Replacing the whole row lets a key change its kind. Elements of a former list are not
    // touched here; the callers delete them in the same transaction.
    SqliteStatement(db, "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)")
        .bind(1, key)
        .bind(2, std::int64_t(kind))
        .bind(3, value)
        .run();
}

// No value when the key is absent, holds another kind, or has a value that is not an integer. An
// empty list still has its row and so a revision, which is how callers tell it from no list.
std::optional<std::int64_t> listRevision(sqlite3 *db, const QString &key)
{
    SqliteStatement query(db, "SELECT kind, value FROM preference WHERE key = ?1");
    query.bind(1, key);
    if (query.step() && query.isInteger(0) && query.integer(0) == std::int64_t(Kind::list) && query.isInteger(1))
        return query.integer(1);
    return std::nullopt;
}

// Spreads the list out again at positions 0, gap, 2 * gap and so on. Ids and revisions stay as
// they are, so row ids a reader holds remain valid and no element looks changed to it.
void renumberList(sqlite3 *db, const QString &key, std::int64_t gap)
{
    // The ids are collected before the first update: changing positions while a query ordered by
    // position is still being stepped could show it a row twice or not at all.
    QList<std::int64_t> ids;
    SqliteStatement query(db, "SELECT id FROM list_element WHERE key = ?1 ORDER BY position, id");
    query.bind(1, key);
    while (query.step())
        ids.append(query.integer(0));
    SqliteStatement update(db, "UPDATE list_element SET position = ?2 WHERE id = ?1");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        update.bind(1, ids[i]).bind(2, std::int64_t(i) * gap);
        update.run();
        update.reset();
    }
}

// `sql` must be a MIN or MAX over the key in ?1. Such an aggregate yields one row even for an
// empty list, with NULL in it, so emptiness is seen from the NULL and not from step().
std::optional<std::int64_t> extremePosition(sqlite3 *db, const QString &key, const char *sql)
{
    SqliteStatement query(db, sql);
    query.bind(1, key);
    query.step();
    if (query.isNull(0))
        return std::nullopt;
    return query.integer(0);
}

// Chooses an order position for every insertion, between the anchor and the element before it.
// Returns false when some group does not fit and the list has to be renumbered first.
bool placeInsertions(sqlite3 *db, const QString &key, const BlobListEdit &edit, QList<std::int64_t> &positions)
{
    // Parallel to edit.insertions and filled afresh, so a second call after renumbering keeps
    // nothing from the first.
    positions = QList<std::int64_t>(edit.insertions.size(), 0);
    QHash<std::int64_t, QList<qsizetype>> groups; // anchor -> indices into edit.insertions
    QList<std::int64_t> anchors;
    for (qsizetype i = 0; i < edit.insertions.size(); ++i) {
        const std::int64_t anchor = edit.insertions[i].beforeRowId;
        if (!groups.contains(anchor))
            anchors.append(anchor);
        // Insertions that share an anchor are placed as one group and keep the order they have in
        // the edit.
        groups[anchor].append(i);
    }
    SqliteStatement positionOf(db, "SELECT position FROM list_element WHERE key = ?1 AND id = ?2");
    SqliteStatement before(db, "SELECT MAX(position) FROM list_element WHERE key = ?1 AND position < ?2");
    for (const std::int64_t anchor : anchors) {
        const QList<qsizetype> &members = groups[anchor];
        const auto count = std::int64_t(members.size());
        // Anchor 0 appends. With the last position at 2097152, two insertions get 3145728 and
        // 4194304; in an empty list the start of -positionGap makes the first one land on 0.
        if (anchor == 0) {
            const auto last = extremePosition(db, key, "SELECT MAX(position) FROM list_element WHERE key = ?1");
            const std::int64_t start = last.value_or(-positionGap);
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = start + positionGap * (t + 1);
            continue;
        }
        // In front of the list the group counts back from the first position, so positions may
        // become negative: with the first at 0, two insertions get -2097152 and -1048576. In an
        // empty list they get 0 and 1048576.
        if (anchor == BlobListEdit::front) {
            const auto first = extremePosition(db, key, "SELECT MIN(position) FROM list_element WHERE key = ?1");
            const std::int64_t end = first.value_or(positionGap * count);
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = end - positionGap * (count - t);
            continue;
        }
        positionOf.bind(1, key).bind(2, anchor);
        if (!positionOf.step())
            throw SqliteError(SQLITE_MISUSE, QStringLiteral("insertion before an element that is not in the list"));
        const std::int64_t anchorPosition = positionOf.integer(0);
        positionOf.reset();
        before.bind(1, key).bind(2, anchorPosition);
        before.step();
        // NULL means that nothing lies before the anchor. There is no lower neighbour to squeeze
        // against then, and the group counts back from the anchor in full gaps.
        const bool first = before.isNull(0);
        const std::int64_t previous = first ? 0 : before.integer(0);
        before.reset();
        if (first) {
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = anchorPosition - positionGap * (count - t);
        } else if (anchorPosition - previous > count) {
            // The distance must exceed the count for the step to be at least 1 and the new
            // positions distinct. Between 10 and 14, three insertions get step 4 / 4 = 1 and land
            // on 11, 12 and 13; a fourth would not fit. Single insertions made one after another
            // before the same anchor halve the distance each time, so a fresh gap of 1048576 takes
            // 20 of them.
            const std::int64_t step = (anchorPosition - previous) / (count + 1);
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = previous + step * (t + 1);
        } else {
            // Nothing has been written so far, so the caller can renumber the list and simply ask
            // again.
            return false;
        }
    }
    return true;
}

} // namespace

QString SqlitePreferencesStore::defaultFilePath()
{
    // AppDataLocation is built from the organization and application names, so these have to be
    // set before the path is asked for.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Preferences.sqlite");
}

SqlitePreferencesStore::SqlitePreferencesStore(const QString &filePath)
    : m_file(filePath)
{
}

// Runs `work` and turns an SqliteError into a log line and false; other exceptions pass through. A
// second run follows only after a repair, so `work` has to be repeatable. True means that `work`
// returned, which includes an early return without a commit; what it found out has to travel in
// the caller's own result.
bool SqlitePreferencesStore::guarded(const char *operation, const std::function<void(sqlite3 *)> &work) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Asked for on each attempt, because replacing or reopening the file may change the
            // handle, and inside the try, so that an SqliteError from getting it is handled like
            // one from the work.
            work(m_file.handle());
            return true;
        } catch (const SqliteError &error) {
            // Both repairs are tried on the first attempt only. If the repair reports no success,
            // or the second run fails as well, the error is logged and the operation gives up
            // instead of looping.
            if (error.isCorruption() && attempt == 0 && m_file.replaceDamaged(QString::fromUtf8(error.what())))
                continue;
            if (error.isReadOnly() && attempt == 0 && m_file.reopenForWriting())
                continue;
            qCInfo(lcPlatform).noquote() << "Preferences store:" << operation << "failed:" << error.what();
            return false;
        }
    }
    return false;
}

// A key of another kind reads as no value: an integer stored under the key is not converted for
// boolValue. A failed read gives no value either.
std::optional<std::int64_t> SqlitePreferencesStore::scalarOfKind(const QString &key, Kind kind) const
{
    std::optional<std::int64_t> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        SqliteStatement query(db, "SELECT kind, value FROM preference WHERE key = ?1");
        query.bind(1, key);
        if (query.step() && query.isInteger(0) && query.integer(0) == std::int64_t(kind) && query.isInteger(1))
            result = query.integer(1);
    });
    return result;
}

bool SqlitePreferencesStore::setScalar(const QString &key, Kind kind, std::int64_t value)
{
    return guarded("write", [&](sqlite3 *db) {
        SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
        // The key may have held a list until now. Its elements go in the same transaction, or they
        // would stay behind without a list row and turn up again in queries that look at
        // `list_element` alone.
        SqliteStatement(db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(db, key, kind, value);
        transaction.commit();
    });
}

std::optional<bool> SqlitePreferencesStore::boolValue(const QString &key) const
{
    const auto value = scalarOfKind(key, Kind::boolean);
    // No value is kept apart from false, so the caller can apply its own default.
    if (!value)
        return std::nullopt;
    return *value != 0;
}

bool SqlitePreferencesStore::setBool(const QString &key, bool value)
{
    return setScalar(key, Kind::boolean, value ? 1 : 0);
}

std::optional<std::int64_t> SqlitePreferencesStore::integerValue(const QString &key) const
{
    return scalarOfKind(key, Kind::integer);
}

bool SqlitePreferencesStore::setInteger(const QString &key, std::int64_t value)
{
    return setScalar(key, Kind::integer, value);
}

bool SqlitePreferencesStore::remove(const QString &key)
{
    // Removing a key that is not stored deletes no rows and still succeeds.
    return guarded("remove", [&](sqlite3 *db) {
        SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
        SqliteStatement(db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        SqliteStatement(db, "DELETE FROM preference WHERE key = ?1").bind(1, key).run();
        transaction.commit();
    });
}

std::optional<QList<QByteArray>> SqlitePreferencesStore::blobList(const QString &key) const
{
    const auto snapshot = blobListSnapshot(key);
    if (!snapshot)
        return std::nullopt;
    QList<QByteArray> blobs;
    blobs.reserve(snapshot->rows.size());
    // A row that came without a blob becomes an empty entry, so the result has as many entries as
    // the list has elements.
    for (const BlobListRow &row : snapshot->rows)
        blobs.append(row.blob.value_or(QByteArray()));
    return blobs;
}

// Replaces the whole list. Elements are inserted as new rows even where a blob is unchanged, and
// without companion or search text; editBlobList leaves untouched elements in place. An empty
// `blobs` still writes the list's row, so the key then reads as an empty list and not as nothing.
bool SqlitePreferencesStore::setBlobList(const QString &key, const QList<QByteArray> &blobs)
{
    return guarded("write", [&](sqlite3 *db) {
        SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
        const std::int64_t revision = PreferencesDatabaseFile::nextRevision(db);
        SqliteStatement(db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(db, key, Kind::list, revision);
        SqliteStatement insert(db, "INSERT INTO list_element (key, position, revision, blob) VALUES (?1, ?2, ?3, ?4)");
        for (qsizetype i = 0; i < blobs.size(); ++i) {
            insert.bind(1, key).bind(2, std::int64_t(i) * positionGap).bind(3, revision).bind(4, blobs[i]);
            insert.run();
            insert.reset();
        }
        transaction.commit();
    });
}

// Lists all rows of the list in order, so the reader can notice removals and moves, but attaches
// values only to rows newer than knownRevision. With knownRevision 7, a row of revision 5 comes
// with its id and revision alone, and a row of revision 9 brings its value.
std::optional<BlobListSnapshot> SqlitePreferencesStore::blobListSnapshot(const QString &key, std::int64_t knownRevision,
                                                                         SnapshotValues values) const
{
    std::optional<BlobListSnapshot> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        // The revision and the rows must come from one state of the file. Without the transaction,
        // a write between the two queries could pair an old revision with newer rows.
        SqliteTransaction transaction(db, SqliteTransaction::Mode::read);
        const auto revision = listRevision(db, key);
        if (!revision)
            return;
        BlobListSnapshot snapshot;
        snapshot.revision = *revision;
        if (values == SnapshotValues::blobsWithoutCompanion) {
            // Order and revisions come from the index alone; only elements without a companion
            // are read, through an index of their own. This keeps reading a long list cheap.
            QHash<std::int64_t, QByteArray> bare;
            SqliteStatement blobs(db,
                                  "SELECT id, blob FROM list_element "
                                  "WHERE key = ?1 AND companion IS NULL AND revision > ?2");
            blobs.bind(1, key).bind(2, knownRevision);
            while (blobs.step())
                bare.insert(blobs.integer(0), blobs.bytes(1));
            // INDEXED BY makes SQLite refuse the statement when the index cannot serve it, instead
            // of quietly reading the full table. In that case guarded() reports a failure and the
            // snapshot has no value.
            SqliteStatement rows(db,
                                 "SELECT id, revision FROM list_element INDEXED BY list_element_order_revision "
                                 "WHERE key = ?1 ORDER BY position, id");
            rows.bind(1, key);
            while (rows.step()) {
                BlobListRow row;
                row.rowId = rows.integer(0);
                row.revision = rows.integer(1);
                // The two queries return rows in different orders, hence the lookup by id. A row
                // newer than knownRevision that finds no blob here is one with a companion, which
                // blobListCompanions can fetch.
                if (const auto found = bare.constFind(row.rowId); found != bare.cend())
                    row.blob = *found;
                snapshot.rows.append(std::move(row));
            }
        } else {
            // Blobs the reader already has are not read at all; that is what keeps a resync cheap.
            const bool preferCompanions = values == SnapshotValues::companionsOrBlobs;
            // Column 2 is the blob and column 3 the companion; a CASE without a match yields NULL,
            // so an unwanted value is not returned. With ?3 = 0 a newer row brings its blob; with
            // ?3 = 1 it brings the companion, or the blob where there is none.
            SqliteStatement rows(db,
                                 "SELECT id, revision, "
                                 "CASE WHEN revision > ?2 AND (?3 = 0 OR companion IS NULL) THEN blob END, "
                                 "CASE WHEN revision > ?2 AND ?3 <> 0 THEN companion END "
                                 "FROM list_element WHERE key = ?1 ORDER BY position, id");
            rows.bind(1, key).bind(2, knownRevision).bind(3, std::int64_t(preferCompanions ? 1 : 0));
            while (rows.step()) {
                BlobListRow row;
                row.rowId = rows.integer(0);
                row.revision = rows.integer(1);
                // Older rows leave both fields unset. Without this check their NULL column would
                // be stored as an empty blob, which looks like real content.
                if (row.revision > knownRevision) {
                    if (!rows.isNull(3))
                        row.companion = rows.bytes(3);
                    else
                        row.blob = rows.bytes(2);
                }
                snapshot.rows.append(std::move(row));
            }
        }
        transaction.commit();
        // Handed over only after the commit, so an error on the way leaves no value and not half a
        // list.
        result = std::move(snapshot);
    });
    return result;
}

std::optional<QByteArray> SqlitePreferencesStore::blobListElement(const QString &key, std::int64_t rowId) const
{
    std::optional<QByteArray> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        // The key is part of the condition, so an id that belongs to another list finds nothing.
        SqliteStatement query(db, "SELECT blob FROM list_element WHERE id = ?2 AND key = ?1");
        query.bind(1, key).bind(2, rowId);
        if (query.step())
            result = query.bytes(0);
    });
    return result;
}

std::optional<QList<std::int64_t>> SqlitePreferencesStore::blobListHead(const QString &key, qsizetype count) const
{
    std::optional<QList<std::int64_t>> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        SqliteTransaction transaction(db, SqliteTransaction::Mode::read);
        // Tells a missing list, which gives no value, from an empty one, which gives an empty list
        // of ids.
        if (!listRevision(db, key))
            return;
        QList<std::int64_t> ids;
        SqliteStatement rows(db,
                             "SELECT id FROM list_element INDEXED BY list_element_order_revision "
                             "WHERE key = ?1 ORDER BY position, id LIMIT ?2");
        // SQLite takes a negative LIMIT as no limit, so a negative count returns all ids.
        rows.bind(1, key).bind(2, std::int64_t(count));
        while (rows.step())
            ids.append(rows.integer(0));
        transaction.commit();
        result = std::move(ids);
    });
    return result;
}

std::optional<QList<std::pair<std::int64_t, QByteArray>>>
SqlitePreferencesStore::blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const
{
    std::optional<QList<std::pair<std::int64_t, QByteArray>>> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        QList<std::pair<std::int64_t, QByteArray>> companions;
        SqliteTransaction transaction(db, SqliteTransaction::Mode::read);
        SqliteStatement query(db,
                              "SELECT companion FROM list_element WHERE id = ?2 AND key = ?1 "
                              "AND companion IS NOT NULL");
        // The answer follows the order of rowIds, but ids that are unknown, belong to another key
        // or have no companion are left out. It can be shorter than rowIds, which is why each
        // companion is paired with its id.
        for (const std::int64_t rowId : rowIds) {
            query.bind(1, key).bind(2, rowId);
            if (query.step())
                companions.append({rowId, query.bytes(0)});
            query.reset();
        }
        transaction.commit();
        result = std::move(companions);
    });
    return result;
}

std::optional<QList<std::int64_t>> SqlitePreferencesStore::blobListFindByCompanion(const QString &key,
                                                                                   const QByteArray &prefix) const
{
    // The index holds each companion's first companionLookupBytes bytes (see the schema).
    static_assert(companionLookupBytes == 32);
    // A longer prefix cannot be decided from the indexed bytes; exactly 32 bytes still can.
    if (prefix.size() > companionLookupBytes)
        return std::nullopt;
    // Every byte string that starts with the prefix sorts at or after it and before `end`: the
    // prefix without its trailing 0xff bytes, its last byte raised by one (none when all are 0xff).
    QByteArray end = prefix;
    // For the prefix 12 ff the trailing ff is dropped and 12 raised to 13, which gives the range
    // from 12 ff up to but not including 13. For ff ff nothing remains, and the query runs without
    // an upper bound.
    while (!end.isEmpty() && quint8(end.back()) == 0xff)
        end.chop(1);
    if (!end.isEmpty())
        end.back() = char(quint8(end.back()) + 1);
    std::optional<QList<std::int64_t>> result;
    guarded("read", [&](sqlite3 *db) {
        result.reset();
        // SQLite uses an index on an expression only when the query spells the same expression, so
        // the length stands here as the literal 32, and the static_assert above ties it to the
        // constant.
        SqliteStatement query(db,
                              end.isEmpty()
                                  ? "SELECT id, position FROM list_element INDEXED BY list_element_companion_start "
                                    "WHERE key = ?1 AND companion IS NOT NULL AND substr(companion, 1, 32) >= ?2"
                                  : "SELECT id, position FROM list_element INDEXED BY list_element_companion_start "
                                    "WHERE key = ?1 AND companion IS NOT NULL AND substr(companion, 1, 32) >= ?2 "
                                    "AND substr(companion, 1, 32) < ?3");
        query.bind(1, key).bind(2, prefix);
        if (!end.isEmpty())
            query.bind(3, end);
        QList<std::pair<std::int64_t, std::int64_t>> found; // position, id
        while (query.step())
            found.append({query.integer(1), query.integer(0)});
        // The query sets no order of its own. Sorting the pairs by position and then id gives the
        // same list order as the other readers.
        std::sort(found.begin(), found.end());
        QList<std::int64_t> ids;
        ids.reserve(found.size());
        for (const auto &[position, id] : std::as_const(found))
            ids.append(id);
        result = std::move(ids);
    });
    return result;
}

// Applies removals, replacements and insertions in one transaction, under one new revision. The
// result starts as `failed` and is overwritten only on a definite outcome, so an exception caught
// by guarded() needs no handling here.
std::expected<BlobListEditResult, BlobListEditError>
SqlitePreferencesStore::editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision,
                                     const BlobListEdit &edit)
{
    std::expected<BlobListEditResult, BlobListEditError> result = std::unexpected(BlobListEditError::failed);
    guarded("write", [&](sqlite3 *db) {
        result = std::unexpected(BlobListEditError::failed);
        SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
        const std::optional<std::int64_t> current = listRevision(db, key);
        // A missing list counts as revision 0, so an expected 0 means that the caller knows of no
        // list. If another writer has since created one at revision 12, the edit is stale and
        // nothing is written.
        if (expectedRevision && current.value_or(0) != *expectedRevision) {
            result = std::unexpected(BlobListEditError::stale);
            return;
        }
        // Row ids and the end of the list mean something only relative to a state the caller has
        // seen. Inserting in front does not depend on such a state, so it alone may go without a
        // revision.
        if (!expectedRevision
            && (!edit.removals.isEmpty() || !edit.replacements.isEmpty()
                || std::any_of(edit.insertions.cbegin(), edit.insertions.cend(),
                               [](const auto &insertion) { return insertion.beforeRowId != BlobListEdit::front; })))
            throw SqliteError(SQLITE_MISUSE, QStringLiteral("an edit without a revision may only insert in front"));
        // Keeping the revision spares readers a pointless resync. An empty edit on a missing list
        // does not stop here: it goes on and creates an empty list.
        if (current && edit.isEmpty()) {
            result = BlobListEditResult{*current, {}};
            return;
        }
        const std::int64_t revision = PreferencesDatabaseFile::nextRevision(db);
        if (!current) // nothing or another type under the key: the list replaces it
            SqliteStatement(db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(db, key, Kind::list, revision);

        QList<std::int64_t> positions;
        // Placed before the removals run, so an element that this edit removes can still serve as
        // an anchor.
        if (!placeInsertions(db, key, edit, positions)) {
            // The gap has to exceed the number of insertions, so that even a group holding all of
            // them fits between two neighbours. For 1000000 insertions it is 2000004 instead of
            // the usual 1048576. Positions are then chosen again, since the anchors have moved.
            renumberList(db, key, std::max<std::int64_t>(positionGap, 2 * (std::int64_t(edit.insertions.size()) + 2)));
            if (!placeInsertions(db, key, edit, positions))
                throw SqliteError(SQLITE_ERROR, QStringLiteral("no room for new list elements"));
        }

        SqliteStatement removal(db, "DELETE FROM list_element WHERE key = ?1 AND id = ?2");
        // An id that is not in the list is passed over silently here, whereas a replacement of
        // such an element fails the whole edit. Removals come first, so an element cannot be both
        // removed and replaced.
        for (const std::int64_t rowId : edit.removals) {
            removal.bind(1, key).bind(2, rowId);
            removal.run();
            removal.reset();
        }
        // The blob first: the schema's triggers drop whatever was made from the old one; then
        // what this edit made from the new one. (Written together, a companion or search text
        // that happens to equal the old one would be taken for a stale one and dropped.)
        SqliteStatement replacement(db, "UPDATE list_element SET blob = ?3, revision = ?4 WHERE key = ?1 AND id = ?2");
        SqliteStatement derived(db, "UPDATE list_element SET companion = ?2, search_text = ?3 WHERE id = ?1");
        for (const BlobListEdit::Replacement &change : edit.replacements) {
            replacement.bind(1, key).bind(2, change.rowId).bind(3, change.blob).bind(4, revision);
            replacement.run();
            // Has to be read before another statement changes rows. sqlite3_changes leaves out
            // rows changed by triggers, so the schema's triggers do not disturb the count.
            if (sqlite3_changes(db) != 1)
                throw SqliteError(SQLITE_MISUSE, QStringLiteral("replacement of an element that is not in the list"));
            replacement.reset();
            derived.bind(1, change.rowId);
            if (!change.companion.isEmpty())
                derived.bind(2, change.companion);
            if (change.searchText)
                derived.bind(3, *change.searchText);
            derived.run();
            derived.reset();
        }
        BlobListEditResult done;
        done.revision = revision;
        SqliteStatement insertion(db,
                                  "INSERT INTO list_element (key, position, revision, blob, companion, search_text) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (qsizetype i = 0; i < edit.insertions.size(); ++i) {
            insertion.bind(1, key).bind(2, positions[i]).bind(3, revision).bind(4, edit.insertions[i].blob);
            if (!edit.insertions[i].companion.isEmpty())
                insertion.bind(5, edit.insertions[i].companion);
            if (edit.insertions[i].searchText)
                insertion.bind(6, *edit.insertions[i].searchText);
            insertion.run();
            insertion.reset();
            // Read right after its own insertion, before the next one overwrites it. The ids thus
            // line up with edit.insertions index by index.
            done.insertedRowIds.append(sqlite3_last_insert_rowid(db));
        }
        transaction.commit();
        result = std::move(done);
    });
    return result;
}

std::optional<QList<std::int64_t>> SqlitePreferencesStore::blobListSearch(const QString &key,
                                                                          const QStringList &words) const
{
    const QString expression = FullTextQuery::matchExpression(words);
    std::optional<QList<std::int64_t>> result;
    // A file this build can only read may predate the index: then nothing is returned, and the
    // caller reads the entries itself.
    guarded("search", [&](sqlite3 *db) {
        result.reset();
        QList<std::int64_t> found;
        // Words that yield no expression match nothing: the answer is an empty list, not the
        // missing value that tells the caller to search by itself.
        if (expression.isEmpty()) {
            result = found;
            return;
        }
        // The index answers first, and only its matches are looked up (CROSS JOIN keeps that
        // order): the other way round, the query would run once per element of the list.
        SqliteStatement query(db,
                              "SELECT element.id FROM list_element_search AS found "
                              "CROSS JOIN list_element AS element ON element.id = found.rowid "
                              "WHERE list_element_search MATCH ?2 AND element.key = ?1 "
                              "ORDER BY element.position, element.id");
        query.bind(1, key).bind(2, expression);
        while (query.step())
            found.append(query.integer(0));
        result = std::move(found);
    });
    return result;
}

// Supplies work for setBlobListSearchTexts: id and revision are handed back there with the text
// made from the blob. Rows that got their text no longer match the query, so repeated calls move
// on through the list in batches of `limit`.
std::optional<QList<BlobListRow>> SqlitePreferencesStore::blobListWithoutSearchText(const QString &key,
                                                                                    qsizetype limit) const
{
    std::optional<QList<BlobListRow>> result;
    guarded("read", [&](sqlite3 *db) {
        result = QList<BlobListRow>();
        SqliteStatement query(db,
                              "SELECT id, revision, blob FROM list_element INDEXED BY list_element_without_search_text "
                              "WHERE key = ?1 AND search_text IS NULL ORDER BY id LIMIT ?2");
        query.bind(1, key).bind(2, std::int64_t(limit));
        while (query.step())
            result->append({query.integer(0), query.integer(1), query.bytes(2), std::nullopt});
    });
    return result;
}

qsizetype SqlitePreferencesStore::blobListCountWithoutSearchText(const QString &key) const
{
    qsizetype count = 0;
    guarded("read", [&](sqlite3 *db) {
        SqliteStatement query(db,
                              "SELECT count(*) FROM list_element INDEXED BY list_element_without_search_text "
                              "WHERE key = ?1 AND search_text IS NULL");
        query.bind(1, key);
        // A read that fails leaves the count at 0 too, the same answer as for a list whose texts
        // are complete.
        count = query.step() ? qsizetype(query.integer(0)) : 0;
    });
    return count;
}

bool SqlitePreferencesStore::setBlobListSearchTexts(const QString &key, const QList<BlobListSearchText> &texts)
{
    return guarded("index", [&](sqlite3 *db) {
        SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
        // The text is stored only if the element still has the revision it was made from. If a
        // text was made at revision 4 and the blob was replaced at revision 6, the update matches
        // no row and the outdated text is dropped without an error. A text that is already there
        // is kept.
        SqliteStatement update(db,
                               "UPDATE list_element SET search_text = ?4 "
                               "WHERE key = ?1 AND id = ?2 AND revision = ?3 AND search_text IS NULL");
        for (const BlobListSearchText &text : texts) {
            update.bind(1, key).bind(2, text.rowId).bind(3, text.revision).bind(4, text.text);
            update.run();
            update.reset();
        }
        // The revision is left alone: snapshots do not carry search texts, so readers have nothing
        // to fetch again.
        transaction.commit();
    });
}
