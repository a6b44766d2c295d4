#pragma once

#include "checking/ReviewTextMarkup.h"
#include "text/SpellCheckResult.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <QtQml/qqmlregistration.h>

// The accept-and-reject review of one answer's issues over the text that was sent.
// Every issue is located once, in the sent text, when the session is built; that is the place
// the model meant. Accepting an issue replaces that place in the working text, shifted by the
// replacements accepted before it, so earlier acceptances never move an issue to another
// appearance of its text. An issue whose place an earlier accepted replacement covered, even
// in part, is only marked handled. Decisions are keyed by the issue's id, and every decision
// marks the id handled for good.
//
// Every published field announces each change with its signal, once per operation, after
// the operation has finished (so acceptAll reports its net change once).
class SpellReviewSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The result view model opens review sessions.")
    // originalText and issues never change after construction; they still carry a change
    // signal so every published field is observed the same way.
    Q_PROPERTY(QString originalText READ originalText NOTIFY originalTextChanged)
    Q_PROPERTY(QString workingText READ workingText NOTIFY workingTextChanged)
    Q_PROPERTY(QVariantList issues READ issueList NOTIFY issuesChanged)
    Q_PROPERTY(QStringList resolved READ resolvedIds NOTIFY resolvedChanged)
    Q_PROPERTY(QStringList accepted READ acceptedIds NOTIFY acceptedChanged)
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY focusedIndexChanged)
    Q_PROPERTY(QString language READ language CONSTANT)
    // Derived values for the review screen.
    Q_PROPERTY(int issueCount READ issueCount CONSTANT)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(int acceptedIssueCount READ acceptedIssueCount NOTIFY acceptedChanged)
    Q_PROPERTY(bool hasFocusedIssue READ hasFocusedIssue NOTIFY focusedIssueChanged)
    Q_PROPERTY(QVariantMap focusedIssue READ focusedIssueMap NOTIFY focusedIssueChanged)
    // The working text cut into styled runs (see ReviewTextMarkup).
    Q_PROPERTY(QVariantList textRuns READ textRunList NOTIFY textRunsChanged)

public:
    // Keeps the result's issues that can be located in originalText, in answer order.
    SpellReviewSession(const QString &originalText, const SpellCheckResult &result, QObject *parent = nullptr);

    QString originalText() const { return m_originalText; }
    QString workingText() const { return m_workingText; }
    const QList<SpellIssue> &issues() const { return m_issues; }
    const QSet<QString> &resolved() const { return m_resolved; }
    const QSet<QString> &accepted() const { return m_accepted; }
    int focusedIndex() const { return m_focusedIndex; }
    QString language() const { return m_language; }

    // Issues whose id is not resolved, in the order of issues().
    QList<SpellIssue> pendingIssues() const;
    // Issues whose id is accepted, in the order of issues() (not of the decisions).
    QList<SpellIssue> acceptedIssues() const;
    // The pending issue at min(focusedIndex, pending - 1); nothing when none is pending.
    std::optional<SpellIssue> focusedIssue() const;

    // Replaces the issue's place in the working text, unless an accepted replacement already
    // covers part of it, and marks it handled. An issue that is already handled, or that this
    // session does not hold, is left alone: nothing reopens or re-applies a decision.
    void accept(const SpellIssue &issue);
    // Marks the issue handled without touching the text; same exceptions as accept.
    void reject(const SpellIssue &issue);
    // Accepts, in order, the issues that are pending when it is called.
    Q_INVOKABLE void acceptAll();

    Q_INVOKABLE void acceptFocused();
    Q_INVOKABLE void rejectFocused();
    // By position in issues(); a position outside the list changes nothing.
    Q_INVOKABLE void acceptIssueAt(int index);
    Q_INVOKABLE void rejectIssueAt(int index);

    int issueCount() const { return static_cast<int>(m_issues.size()); }
    int pendingCount() const;
    int acceptedIssueCount() const { return static_cast<int>(acceptedIssues().size()); }
    bool hasFocusedIssue() const { return pendingCount() > 0; }
    bool isFinished() const { return pendingCount() == 0; }

    QList<ReviewTextMarkup::Run> textRuns() const;
    // The marked-up working text as escaped rich text; `colours` maps "text", "wrongRed",
    // "myGreen" and "sub" to colours. Read it again whenever textRunsChanged fires.
    Q_INVOKABLE QString styledText(const QVariantMap &colours) const;

    // The issue as QML reads it: id, original, replacement, occurrence, kind, title, iconName, explanation.
    static QVariantMap issueToVariantMap(const SpellIssue &issue);

signals:
    void originalTextChanged();
    void issuesChanged();
    void workingTextChanged();
    void resolvedChanged();
    void acceptedChanged();
    void focusedIndexChanged();
    void pendingCountChanged();
    void focusedIssueChanged();
    void textRunsChanged();

private:
    struct Observed;
    Observed observe() const;
    void announceChanges(const Observed &before);

    // One accepted replacement, in the coordinates of the working text it was made in.
    struct AppliedEdit {
        qsizetype start = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
    };
    // Where a range of the text as it stood before edit `firstEdit` lies now; nothing when
    // one of the edits since replaced a character of it.
    std::optional<SpellIssue::Range> shiftedThrough(SpellIssue::Range range, qsizetype firstEdit) const;
    // The issue's place in the current working text; nothing when it was replaced over.
    std::optional<SpellIssue::Range> currentPlace(const QString &id) const;

    bool isOpenDecision(const SpellIssue &issue) const;
    void applyAccept(const SpellIssue &issue);
    void limitFocus();
    qsizetype focusedPosition() const; // position in m_issues, -1 when none

    QVariantList issueList() const;
    QStringList resolvedIds() const;
    QStringList acceptedIds() const;
    QVariantMap focusedIssueMap() const;
    QVariantList textRunList() const;

    const QString m_originalText;
    QString m_workingText;
    QList<SpellIssue> m_issues;
    // Where each issue's original stands in the sent text, by id (one id, one place).
    QHash<QString, SpellIssue::Range> m_places;
    QList<AppliedEdit> m_edits; // in the order of acceptance
    QSet<QString> m_resolved;
    QSet<QString> m_accepted;
    int m_focusedIndex = 0;
    const QString m_language;
};
