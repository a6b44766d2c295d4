#pragma once

#include "lsp/ProseExtraction.h"

#include <QList>
#include <QStringView>

// The comments of source files. Strings and other literals are skipped so that what looks like a
// comment inside one is never read; comment lines that look like code, separator lines of
// punctuation, and doctest lines are left out; names from code, paths and addresses in a comment's
// sentences read as stand-ins, and the comment may use Markdown's inline markup, as doc comments do.
// Lines laid out in columns (runs of three blanks) or indented five blanks past their marker are
// examples and left out; a comment after code on its line is a fragment.
namespace ProseExtraction::CommentProse {

// C, C++, JavaScript, TypeScript, Rust, Go: // and /* */ comments, doc comments (///, //!, /**, /*!)
// with their slashes and leading stars cut away. Full-line // comments on consecutive lines join
// into one paragraph; a comment after code on its line is a paragraph of its own. Skipped
// literals: "..." and '...' with escapes, C++ R"delim(...)delim", Rust r#"..."#, and template
// literals `...${...}...` (Go's raw strings read the same way).
QList<Paragraph> cStyle(QStringView document);

// Python and shell: # comments (not the first line's "#!"; a # inside a word, as in "$#" or
// "${x#y}", starts none), joined as above, and Python docstrings (a triple-quoted string that
// starts a file or follows a line ending in ':'). Skipped: '...' and "..." strings, other
// triple-quoted strings, and shell here-documents.
QList<Paragraph> hash(QStringView document);

} // namespace ProseExtraction::CommentProse
