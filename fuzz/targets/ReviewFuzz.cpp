// Locating and reviewing issues in random texts: a located range lies in the text and never
// splits a user-perceived character, and applying an issue replaces exactly that range. A review,
// by random decisions and then Accept All, gives what splicing the sent text gives: each accepted
// issue's replacement put at its place in the sent text, unless an issue accepted before it
// took a character of that place. The green of the markup covers exactly those replacements, and
// every issue still pending and not covered is marked over its unchanged original.
#include "FuzzInput.h"

#include "text/SpellCheckResult.h"
#include "checking/SpellReviewSession.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

bool isCharacterBoundary(const QString &text, qsizetype position)
{
    if (position == 0 || position == text.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// The review worked out on the sent text alone: the places taken, in the sent text's positions.
class SplicedReview {
public:
    explicit SplicedReview(const QString &text)
        : m_text(text)
    {
    }

    void accept(const SpellIssue &issue)
    {
        const auto place = issue.locate(m_text);
        if (!place || covered(*place))
            return;
        m_taken.append({*place, issue.replacement});
        m_accepted.insert(issue.id());
    }

    const QSet<QString> &accepted() const { return m_accepted; }

    bool covered(SpellIssue::Range place) const
    {
        return std::any_of(m_taken.cbegin(), m_taken.cend(), [place](const Taken &taken) {
            return taken.place.start < place.end && place.start < taken.place.end;
        });
    }

    // Where an uncovered place of the sent text stands in the spliced text.
    SpellIssue::Range shifted(SpellIssue::Range place) const
    {
        qsizetype shift = 0;
        for (const Taken &taken : m_taken) {
            if (taken.place.end <= place.start)
                shift += taken.replacement.size() - (taken.place.end - taken.place.start);
        }
        return {place.start + shift, place.end + shift};
    }

    // The spliced text and the positions its replacements cover.
    std::pair<QString, QSet<qsizetype>> result() const
    {
        QList<Taken> inOrder = m_taken;
        std::sort(inOrder.begin(), inOrder.end(),
                  [](const Taken &a, const Taken &b) { return a.place.start < b.place.start; });
        QString spliced;
        QSet<qsizetype> replaced;
        qsizetype from = 0;
        for (const Taken &taken : inOrder) {
            spliced += m_text.mid(from, taken.place.start - from);
            for (qsizetype at = 0; at < taken.replacement.size(); ++at)
                replaced.insert(spliced.size() + at);
            spliced += taken.replacement;
            from = taken.place.end;
        }
        spliced += m_text.mid(from);
        return {spliced, replaced};
    }

private:
    struct Taken {
        SpellIssue::Range place;
        QString replacement;
    };
    QString m_text;
    QList<Taken> m_taken;
    QSet<QString> m_accepted;
};

// The markup agrees with the spliced review: green exactly where replacements went, and each
// pending, uncovered issue marked over its original, which stands unchanged.
void checkMarkup(const SpellReviewSession &session, const SplicedReview &spliced)
{
    const auto [expectedText, replaced] = spliced.result();
    FUZZ_ASSERT(session.workingText() == expectedText);
    FUZZ_ASSERT(session.accepted() == spliced.accepted());
    QSet<qsizetype> green;
    QList<ReviewTextMarkup::Run> styleAt(expectedText.size());
    qsizetype covered = 0;
    for (const ReviewTextMarkup::Run &run : session.textRuns()) {
        FUZZ_ASSERT(run.start == covered && run.start < run.end);
        covered = run.end;
        for (qsizetype at = run.start; at < run.end; ++at) {
            styleAt[at] = run;
            if (run.foreground == ReviewTextMarkup::Foreground::myGreen)
                green.insert(at);
        }
    }
    FUZZ_ASSERT(covered == expectedText.size());
    FUZZ_ASSERT(green == replaced);
    const QString sent = session.originalText();
    for (const SpellIssue &issue : session.pendingIssues()) {
        const auto place = issue.locate(sent);
        if (spliced.covered(*place))
            continue;
        const SpellIssue::Range now = spliced.shifted(*place);
        FUZZ_ASSERT(QStringView(expectedText).sliced(now.start, now.end - now.start)
                    == QStringView(sent).sliced(place->start, place->end - place->start));
        for (qsizetype at = now.start; at < now.end; ++at)
            FUZZ_ASSERT(styleAt.at(at).underline || styleAt.at(at).focusBackground);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    FuzzInput::Reader input(data, size);
    const QString text = input.text(48);
    SpellCheckResult result{QStringLiteral("en"), QString(), {}};
    const int issueCount = input.byte() % 6;
    for (int i = 0; i < issueCount; ++i) {
        SpellIssue issue;
        issue.original = input.text(6);
        issue.occurrence = input.smallInteger();
        issue.replacement = input.text(4);
        result.issues.append(issue);
    }

    for (const SpellIssue &issue : result.issues) {
        const auto range = issue.locate(text);
        const auto applied = issue.appliedTo(text);
        FUZZ_ASSERT(range.has_value() == applied.has_value());
        if (!range)
            continue;
        FUZZ_ASSERT(0 <= range->start && range->start < range->end && range->end <= text.size());
        FUZZ_ASSERT(isCharacterBoundary(text, range->start) && isCharacterBoundary(text, range->end));
        FUZZ_ASSERT(*applied == text.left(range->start) + issue.replacement + text.mid(range->end));
    }

    SpellReviewSession session(text, result);
    SplicedReview spliced(text);
    QSet<QString> handled;
    for (const SpellIssue &issue : session.issues())
        FUZZ_ASSERT(issue.locate(text).has_value()); // the session keeps only issues found in the sent text

    // Some decisions by position, then Accept All for the rest, in the order of the issues.
    const int decisionCount = session.issueCount() == 0 ? 0 : input.byte() % 8;
    for (int i = 0; i < decisionCount; ++i) {
        const std::uint8_t decision = input.byte();
        const int position = decision % session.issueCount();
        const SpellIssue &issue = session.issues().at(position);
        const bool accepting = (decision & 0x80) == 0;
        if (accepting)
            session.acceptIssueAt(position);
        else
            session.rejectIssueAt(position);
        if (!handled.contains(issue.id())) {
            handled.insert(issue.id());
            if (accepting)
                spliced.accept(issue);
        }
        FUZZ_ASSERT(session.resolved() == handled);
        checkMarkup(session, spliced);
    }
    for (const SpellIssue &issue : session.issues()) {
        if (!handled.contains(issue.id())) {
            handled.insert(issue.id());
            spliced.accept(issue);
        }
    }
    session.acceptAll();
    FUZZ_ASSERT(session.isFinished());
    FUZZ_ASSERT(session.resolved() == handled);
    checkMarkup(session, spliced);
    return 0;
}
