#pragma once

#include "lsp/ProseExtraction.h"

#include <QList>
#include <QStringView>

// Texts without markup: plain text files and Git commit messages.
namespace ProseExtraction::PlainProse {

// Runs of lines between blank lines; addresses and paths written out read as stand-ins.
QList<Paragraph> plainText(QStringView document);

// A commit message as Git keeps it: lines starting with "#" and everything after the scissors line
// left out, the subject line a paragraph of its own, list items and paragraphs of the body, with
// indented lines (quoted code or output) and trailers ("Signed-off-by: ...") left out; `code`
// spans and addresses read as stand-ins.
QList<Paragraph> commitMessage(QStringView document);

} // namespace ProseExtraction::PlainProse
