#pragma once

#include "lsp/ProseExtraction.h"
#include "offline/OfflineSpellChecker.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

// The offline check of a whole document, paragraph by paragraph: a paragraph whose text was
// checked before (in the same language, with the same personal words) keeps its findings, so
// an edit re-checks only the paragraphs it touched. Runs on a worker thread; everything it reads
// is its own copy.
namespace ParagraphCheck {

// One finding, placed on the document.
struct Finding {
    qsizetype start = 0;
    qsizetype end = 0;
    QString original; // the prose the finding covers
    QStringList replacements; // best first; at most three
    QString rule;
    QString explanation;
};

// What checked paragraphs found, by their text, for the language and words they were checked with.
struct Memory {
    QString language;
    QSet<QString> personalWords;
    QHash<QString, QList<OfflineSpellChecker::Finding>> byParagraph;
};

struct Job {
    QString text;
    ProseExtraction::DocumentKind kind = ProseExtraction::DocumentKind::Unsupported;
    int version = 0;
    QString language;
    QSet<QString> personalWords;
    Memory memory;
    // The document's newest version: a job that is no longer the newest stops between paragraphs.
    std::shared_ptr<std::atomic<int>> newestVersion;
};

struct Outcome {
    int version = 0;
    bool superseded = false;
    QString failure; // for the user: no dictionary for the language, say
    QList<Finding> findings;
    Memory memory; // what the next job of the document starts from
};

constexpr int suggestionCount = 3;

Outcome run(OfflineSpellChecker &checker, Job job);

} // namespace ParagraphCheck
