// Locating and reviewing issues in random texts: a located range lies in the text and never
// splits a user-perceived character, applying an issue replaces exactly that range, and
// accepting everything gives the text that applying each kept issue once, in order, gives.
#include "FuzzInput.h"

#include "text/SpellCheckResult.h"
#include "checking/SpellReviewSession.h"

#include <QSet>
#include <QTextBoundaryFinder>

namespace {

bool isCharacterBoundary(const QString &text, qsizetype position)
{
    if (position == 0 || position == text.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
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
    QString expected = text;
    QSet<QString> handled;
    for (const SpellIssue &issue : session.issues()) {
        FUZZ_ASSERT(issue.locate(text).has_value()); // the session keeps only issues found in the sent text
        if (handled.contains(issue.id()))
            continue;
        handled.insert(issue.id());
        if (const auto applied = issue.appliedTo(expected))
            expected = *applied;
    }
    session.acceptAll();
    FUZZ_ASSERT(session.workingText() == expected);
    FUZZ_ASSERT(session.isFinished());
    return 0;
}
