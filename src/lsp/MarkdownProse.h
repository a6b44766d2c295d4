#pragma once

#include "lsp/ProseExtraction.h"

#include <QList>
#include <QStringView>

// Markdown as people write it (CommonMark with tables, task lists, footnotes and front matter).
namespace ProseExtraction::MarkdownProse {

// The paragraphs, headings, list items and table cells, each its own paragraph. Code blocks
// (fenced, to the end when never closed, and indented), HTML blocks and comments, front matter,
// link reference definitions, thematic breaks and table delimiter rows are left out; inside a
// paragraph, markers, emphasis, link targets and HTML tags are dropped and code, autolinks and
// addresses read as stand-ins.
QList<Paragraph> paragraphs(QStringView document);

} // namespace ProseExtraction::MarkdownProse
