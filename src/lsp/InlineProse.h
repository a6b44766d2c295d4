#pragma once

#include "lsp/ParagraphBuilder.h"

#include <QSet>
#include <QString>
#include <QStringView>

// The inside of one paragraph: what of a line's characters is prose, and what is code, an address
// or markup. Each kind of document asks for the features its writers use.
namespace ProseExtraction::InlineProse {

enum Feature : unsigned {
    // `code` spans, backtick runs of any length: a stand-in.
    CodeSpans = 1U << 0U,
    // Web and e-mail addresses and file paths written out: a stand-in.
    Addresses = 1U << 1U,
    // Markdown's inline markup: links and images (their text and alt text stay, targets go),
    // autolinks, HTML tags and comments, emphasis, escapes, entities, footnote marks, task boxes.
    Markup = 1U << 2U,
    // Code names in a comment's prose (parseHeader, std::vector, run(), MAX_SIZE): a stand-in.
    Identifiers = 1U << 3U,
    // Documentation tags in comments: one at a paragraph's start with the name it documents
    // ("@param count", "\return", ":param count:") and inline ones ("{@link Parser}"): a stand-in.
    DocTags = 1U << 4U,
};

// Writes all of `source` into `builder`. `linkLabels` are the normalised labels of the document's
// link reference definitions, so that "[label]" alone reads as the link's text.
void read(const ProseSource &source, unsigned features, const QSet<QString> &linkLabels, ParagraphBuilder &builder);

// Writes `source` as one paragraph onto `found` when it holds any prose, and clears it.
void flush(ProseSource &source, unsigned features, const QSet<QString> &linkLabels, QList<Paragraph> &found,
           bool fragment = false);

// A link label as references match it: case folded, inner blanks collapsed, ends trimmed.
QString normalizedLabel(QStringView label);

} // namespace ProseExtraction::InlineProse
