/*
 * Takes issues found in a text through accept and reject decisions to a corrected text. Each
 * issue's place is found once, in the original text; accepted replacements are logged as edits,
 * and a current place is worked out by replaying that log. A decision first checks that the issue
 * is still open, takes a snapshot, changes the state, and then compares with the snapshot to
 * choose the signals. The focus index counts pending issues rather than list positions, so it is
 * capped again after each decision.
 */
#include "checking/SpellReviewSession.h"

#include "text/CanonicalTextSearch.h"

#include <algorithm>

// What the published fields looked like before an operation; the sets only ever grow,
// so their sizes tell whether they changed.
struct SpellReviewSession::Observed {
    QString workingText;
    qsizetype resolvedCount;
    qsizetype acceptedCount;
    int focusedIndex;
    int pendingCount;
    // Kept beside the index because the index can stand still while the focus moves: with index 0,
    // handling the first of three issues moves the position from 0 to 1.
    qsizetype focusedPosition;
};

SpellReviewSession::SpellReviewSession(const QString &originalText, const SpellCheckResult &result, QObject *parent)
    : QObject(parent)
    , m_originalText(originalText)
    , m_workingText(originalText)
    , m_language(result.language)
{
    const CanonicalTextSearch search(originalText);
    for (const SpellIssue &issue : result.issues) {
        // Issues that share an id share original and occurrence, and so their place.
        if (const auto found = search.find(issue.original, issue.occurrence)) {
            // An issue that is not found is dropped, so every entry of m_issues has a place in
            // m_places.
            m_issues.append(issue);
            m_places.insert(issue.id(), SpellIssue::Range{found->first, found->second});
        }
    }
}

QList<SpellIssue> SpellReviewSession::pendingIssues() const
{
    QList<SpellIssue> pending;
    for (const SpellIssue &issue : m_issues) {
        if (!m_resolved.contains(issue.id()))
            pending.append(issue);
    }
    return pending;
}

QList<SpellIssue> SpellReviewSession::acceptedIssues() const
{
    QList<SpellIssue> acceptedList;
    for (const SpellIssue &issue : m_issues) {
        if (m_accepted.contains(issue.id()))
            acceptedList.append(issue);
    }
    return acceptedList;
}

std::optional<SpellIssue> SpellReviewSession::focusedIssue() const
{
    const qsizetype position = focusedPosition();
    if (position < 0)
        return std::nullopt;
    return m_issues.at(position);
}

// Translates the focus index, which counts pending issues, into a position in m_issues. With index
// 0 and positions 0 and 1 already handled, the scan skips both and returns 2.
qsizetype SpellReviewSession::focusedPosition() const
{
    const int pending = pendingCount();
    if (pending == 0)
        return -1;
    int wanted = std::min(m_focusedIndex, pending - 1);
    for (qsizetype position = 0; position < m_issues.size(); ++position) {
        if (m_resolved.contains(m_issues.at(position).id()))
            continue;
        if (wanted-- == 0)
            return position;
    }
    return -1;
}

// Counts issues, not ids: two issues sharing an id count as two and leave together, so one
// decision can lower the count by more than one.
int SpellReviewSession::pendingCount() const
{
    return static_cast<int>(std::count_if(m_issues.cbegin(), m_issues.cend(), [this](const SpellIssue &issue) {
        return !m_resolved.contains(issue.id());
    }));
}

void SpellReviewSession::accept(const SpellIssue &issue)
{
    if (!isOpenDecision(issue))
        return;
    // The snapshot must come before the change, or announceChanges would find no difference and
    // stay silent.
    const Observed before = observe();
    applyAccept(issue);
    announceChanges(before);
}

void SpellReviewSession::reject(const SpellIssue &issue)
{
    if (!isOpenDecision(issue))
        return;
    const Observed before = observe();
    // No edit is logged for a rejection, so the places of the other issues stay as they were.
    m_resolved.insert(issue.id());
    limitFocus();
    announceChanges(before);
}

void SpellReviewSession::acceptAll()
{
    const Observed before = observe();
    // The list is fixed before the loop, as each acceptance changes what is pending. With nothing
    // pending the snapshot still matches and no signal is emitted.
    const QList<SpellIssue> pending = pendingIssues();
    for (const SpellIssue &issue : pending) {
        // Issues sharing an id leave together: the first acceptance settles the rest.
        if (isOpenDecision(issue))
            applyAccept(issue);
    }
    announceChanges(before);
}

void SpellReviewSession::acceptFocused()
{
    if (const auto issue = focusedIssue())
        accept(*issue);
}

void SpellReviewSession::rejectFocused()
{
    if (const auto issue = focusedIssue())
        reject(*issue);
}

void SpellReviewSession::acceptIssueAt(int index)
{
    // The bounds are tested first because QList::at() must not be given an index outside the list.
    if (index >= 0 && index < m_issues.size())
        accept(m_issues.at(index));
}

void SpellReviewSession::rejectIssueAt(int index)
{
    if (index >= 0 && index < m_issues.size())
        reject(m_issues.at(index));
}

bool SpellReviewSession::isOpenDecision(const SpellIssue &issue) const
{
    const QString id = issue.id();
    // Only the id is compared, so a caller may pass its own copy of an issue.
    return m_places.contains(id) && !m_resolved.contains(id);
}

// Two ranges overlap when they share at least one character. Ranges that only touch (one ends
// where the other starts) do not: both replacements apply, side by side. Every range here is
// non-empty, since an issue's original is never empty, so "wholly before" and "wholly after"
// never hold at once.
std::optional<SpellIssue::Range> SpellReviewSession::shiftedThrough(SpellIssue::Range range, qsizetype firstEdit) const
{
    // Each edit is stored in the coordinates of the text it was made in, so the log must be
    // replayed in order. An edit at 0 that replaced 3 characters by 5 moves a range 10 to 14 to 12
    // to 16, and only then can it be compared with the next edit.
    for (qsizetype index = firstEdit; index < m_edits.size(); ++index) {
        const AppliedEdit &edit = m_edits.at(index);
        if (range.end <= edit.start)
            continue;
        // The range is known to end after the edit's start here, so starting before the removed
        // part ends means an overlap. For an edit over 4 to 7, a range starting at 6 is lost,
        // while one starting at 7 is shifted.
        if (range.start < edit.start + edit.removed)
            return std::nullopt;
        // Negative when the replacement is shorter: 3 characters replaced by 1 move a range 7 to 9
        // to 5 to 7.
        const qsizetype shift = edit.inserted - edit.removed;
        range.start += shift;
        range.end += shift;
    }
    return range;
}

std::optional<SpellIssue::Range> SpellReviewSession::currentPlace(const QString &id) const
{
    const auto place = m_places.constFind(id);
    if (place == m_places.cend())
        return std::nullopt;
    // Stored places refer to the original text, so the whole log applies, from edit 0.
    return shiftedThrough(*place, 0);
}

void SpellReviewSession::applyAccept(const SpellIssue &issue)
{
    const QString id = issue.id();
    // Marked handled whether or not a place is left; only an issue whose replacement was really
    // put in also becomes accepted.
    m_resolved.insert(id);
    if (const auto place = currentPlace(id)) {
        const qsizetype removed = place->end - place->start;
        m_workingText.replace(place->start, removed, issue.replacement);
        // Logged after the place was computed, since the issue must not be shifted by its own
        // edit. Replacing "alot" at 0 by "a lot" logs start 0, removed 4, inserted 5, which moves
        // later places by 1.
        m_edits.append(AppliedEdit{place->start, removed, issue.replacement.size()});
        m_accepted.insert(id);
    }
    limitFocus();
}

void SpellReviewSession::limitFocus()
{
    // The inner maximum keeps the index at 0, not -1, once nothing is pending.
    m_focusedIndex = std::min(m_focusedIndex, std::max(pendingCount() - 1, 0));
}

SpellReviewSession::Observed SpellReviewSession::observe() const
{
    return Observed{m_workingText,  m_resolved.size(), m_accepted.size(),
                    m_focusedIndex, pendingCount(),    focusedPosition()};
}

void SpellReviewSession::announceChanges(const Observed &before)
{
    // The pending count goes last: its observers may end the review and read everything else.
    if (m_workingText != before.workingText)
        emit workingTextChanged();
    if (m_accepted.size() != before.acceptedCount)
        emit acceptedChanged();
    if (m_resolved.size() != before.resolvedCount)
        emit resolvedChanged();
    if (m_focusedIndex != before.focusedIndex)
        emit focusedIndexChanged();
    const bool focusMoved = focusedPosition() != before.focusedPosition;
    if (focusMoved)
        emit focusedIssueChanged();
    // Rejecting an issue leaves the text alone but removes its mark, so a change in the handled
    // ids alone must also refresh the runs.
    if (m_workingText != before.workingText || m_accepted.size() != before.acceptedCount
        || m_resolved.size() != before.resolvedCount || focusMoved)
        emit textRunsChanged();
    if (pendingCount() != before.pendingCount)
        emit pendingCountChanged();
}

QVariantMap SpellReviewSession::issueToVariantMap(const SpellIssue &issue)
{
    return QVariantMap{
        {QStringLiteral("id"), issue.id()},
        {QStringLiteral("original"), issue.original},
        {QStringLiteral("replacement"), issue.replacement},
        {QStringLiteral("occurrence"), static_cast<qint64>(issue.occurrence)},
        {QStringLiteral("kind"), SpellIssue::rawValue(issue.type)},
        {QStringLiteral("title"), SpellIssue::displayTitle(issue.type)},
        {QStringLiteral("iconName"), SpellIssue::iconName(issue.type)},
        {QStringLiteral("explanation"), issue.explanation},
    };
}

QVariantList SpellReviewSession::issueList() const
{
    QVariantList list;
    list.reserve(m_issues.size());
    for (const SpellIssue &issue : m_issues)
        list.append(issueToVariantMap(issue));
    return list;
}

namespace {

// The ids of a set in the order their issues appear, each once.
QStringList idsInIssueOrder(const QList<SpellIssue> &issues, const QSet<QString> &ids)
{
    QStringList ordered;
    for (const SpellIssue &issue : issues) {
        const QString id = issue.id();
        if (ids.contains(id) && !ordered.contains(id))
            ordered.append(id);
    }
    return ordered;
}

} // namespace

QStringList SpellReviewSession::resolvedIds() const
{
    return idsInIssueOrder(m_issues, m_resolved);
}

QStringList SpellReviewSession::acceptedIds() const
{
    return idsInIssueOrder(m_issues, m_accepted);
}

QVariantMap SpellReviewSession::focusedIssueMap() const
{
    const auto issue = focusedIssue();
    // With no focus the result is an empty map rather than a null value.
    return issue ? issueToVariantMap(*issue) : QVariantMap{};
}

QList<ReviewTextMarkup::Run> SpellReviewSession::textRuns() const
{
    using Mark = ReviewTextMarkup::Mark;
    const auto focused = focusedIssue();
    // Focus is matched by id, so pending issues that share the focused id are all marked as
    // focused.
    const QString focusedId = focused ? focused->id() : QString();
    QList<Mark> marks;
    for (const SpellIssue &issue : m_issues) {
        const QString id = issue.id();
        if (m_resolved.contains(id))
            continue;
        // A pending issue whose place an accepted replacement covered has no mark.
        if (const auto place = currentPlace(id))
            marks.append(
                Mark{place->start, place->end, focused && id == focusedId ? Mark::Kind::focused : Mark::Kind::pending});
    }
    // Each accepted replacement is green where it was put, as later replacements moved it.
    for (qsizetype index = 0; index < m_edits.size(); ++index) {
        const AppliedEdit &edit = m_edits.at(index);
        // A replacement by nothing leaves no characters to colour.
        if (edit.inserted == 0)
            continue;
        // The inserted range is in the coordinates after its own edit, so the replay starts at the
        // next one. Five characters put in at 4 span 4 to 9; a later edit at 0 replacing 2
        // characters by 1 moves them to 3 to 8.
        if (const auto place = shiftedThrough(SpellIssue::Range{edit.start, edit.start + edit.inserted}, index + 1))
            marks.append(Mark{place->start, place->end, Mark::Kind::accepted});
    }
    return ReviewTextMarkup::runs(m_workingText.size(), marks);
}

QVariantList SpellReviewSession::textRunList() const
{
    return ReviewTextMarkup::toVariantList(textRuns());
}

QString SpellReviewSession::styledText(const QVariantMap &colours) const
{
    // The runs are computed from the same working text that is passed along, so their bounds fit
    // it.
    return ReviewTextMarkup::toHtml(m_workingText, textRuns(), colours);
}
