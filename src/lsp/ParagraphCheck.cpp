#include "lsp/ParagraphCheck.h"

namespace ParagraphCheck {

Outcome run(OfflineSpellChecker &checker, Job job)
{
    Outcome outcome;
    outcome.version = job.version;
    Memory &memory = outcome.memory;
    memory.language = job.language;
    memory.personalWords = job.personalWords;
    // What the last run learnt holds only for the same language and words.
    const bool reusable = job.memory.language == job.language && job.memory.personalWords == job.personalWords;
    const QHash<QString, QList<OfflineSpellChecker::Finding>> known
        = reusable ? std::move(job.memory.byParagraph) : QHash<QString, QList<OfflineSpellChecker::Finding>>();

    const QList<ProseExtraction::Paragraph> paragraphs = ProseExtraction::paragraphs(job.text, job.kind);
    for (const ProseExtraction::Paragraph &paragraph : paragraphs) {
        auto found = memory.byParagraph.constFind(paragraph.text);
        if (found == memory.byParagraph.cend()) {
            if (const auto before = known.constFind(paragraph.text); before != known.cend()) {
                found = memory.byParagraph.insert(paragraph.text, *before);
            } else {
                if (job.newestVersion && job.newestVersion->load() != job.version) {
                    // Kept for the next run, which checks the newer text.
                    for (auto it = known.cbegin(); it != known.cend(); ++it)
                        memory.byParagraph.insert(it.key(), it.value());
                    outcome.superseded = true;
                    return outcome;
                }
                auto checked = checker.findings(paragraph.text, job.language, job.personalWords, suggestionCount);
                if (!checked) {
                    outcome.failure = checked.error();
                    return outcome;
                }
                found = memory.byParagraph.insert(paragraph.text, *checked);
            }
        }
        for (const OfflineSpellChecker::Finding &finding : *found) {
            const TextFinding &at = finding.finding;
            if (paragraph.excuses(at))
                continue;
            outcome.findings.append({paragraph.toDocument(at.start), paragraph.toDocumentEnd(at.end),
                                     paragraph.text.sliced(at.start, at.end - at.start), finding.replacements, at.rule,
                                     at.explanation});
        }
    }
    return outcome;
}

} // namespace ParagraphCheck
