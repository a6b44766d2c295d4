// What reading an editor's document as prose costs: a 10 MB Markdown file, C++ source and commit
// message of everyday content, and 1 MB of each kind of input that could make a careless reader
// search the rest of the text again and again (openers that never close).
#include "lsp/ProseExtraction.h"

#include <benchmark/benchmark.h>

namespace {

using ProseExtraction::DocumentKind;

constexpr qsizetype tenMegabytes = qsizetype(10) * 1024 * 1024;
constexpr qsizetype oneMegabyte = qsizetype(1024) * 1024;

QString repeatedTo(QStringView unit, qsizetype size)
{
    QString text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text.append(unit);
    return text;
}

const char16_t markdownUnit[] = uR"(## A section about `code`

The checker reads **your** notes as you write them. Run `quelmark-cli lsp` from the editor, see
[the manual](https://example.com/docs "Title") or <https://example.com>, and mail me@example.com.
Press <kbd>Enter</kbd> &amp; go on, with a hard break\
here and *emphasis* there.

- A list item with [a link][ref] inside.
  1. A nested item.
> A quoted paragraph
> on two lines.

| Option | Meaning |
|--------|---------|
| `--stdio` | talk over standard input |

```cpp
int main() { return 0; } // not prose
```

[ref]: https://example.com/ref

)";

const char16_t cppUnit[] = uR"(/**
 * Reads the header of a message and returns its length.
 * @param text the message
 */
int headerLength(QStringView text) // the header only
{
    const auto url = "http://example.com // not a comment";
    // Counts the lines up to the first blank one, as parseHeader() does
    // with std::vector and MAX_SIZE.
    return int(text.indexOf(u'\n')); /* done */
}

)";

const char16_t commitUnit[] = uR"(Fix the parser for `x` values

The parser read the first value twice when a line ended in a
backslash; see https://example.com/issues/12.

- first change
- second change

# Please enter the commit message for your changes.
)";

void BM_Extract(benchmark::State &state, DocumentKind kind, QStringView unit, qsizetype size)
{
    const QString document = repeatedTo(unit, size);
    qsizetype paragraphs = 0;
    for (auto _ : state) {
        const QList<ProseExtraction::Paragraph> found = ProseExtraction::paragraphs(document, kind);
        paragraphs = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetBytesProcessed(state.iterations() * document.size() * qsizetype(sizeof(QChar)));
    state.counters["paragraphs"] = double(paragraphs);
}

} // namespace

BENCHMARK_CAPTURE(BM_Extract, markdown_10MB, DocumentKind::Markdown, markdownUnit, tenMegabytes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, cpp_comments_10MB, DocumentKind::CStyleComments, cppUnit, tenMegabytes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, commit_message_10MB, DocumentKind::GitCommit, commitUnit, tenMegabytes)
    ->Unit(benchmark::kMillisecond);
// One paragraph of openers that never close.
BENCHMARK_CAPTURE(BM_Extract, unclosed_backticks_1MB, DocumentKind::Markdown, u"a `b `` c ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, unclosed_brackets_1MB, DocumentKind::Markdown, u"[a [b]( c ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, nested_brackets_1MB, DocumentKind::Markdown, u"[[[[[[[[a]]]]]]]]", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, unclosed_html_1MB, DocumentKind::Markdown, u"x <!-- <a b=\"c <? ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, emphasis_runs_1MB, DocumentKind::Markdown, u"**a _b* c__ ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, unclosed_block_comments_1MB, DocumentKind::CStyleComments, u"x /* y ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, unclosed_heredocs_1MB, DocumentKind::HashComments, u"cat <<END \"q\" # note\n",
                  oneMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Extract, one_long_line_1MB, DocumentKind::PlainText, u"word https://x.y/z ", oneMegabyte)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
