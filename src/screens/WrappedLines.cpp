#include "WrappedLines.h"

#include <QAbstractTextDocumentLayout>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

int WrappedLines::lengthBeforeLastLines(QQuickTextDocument *document, int kept) const
{
    if (!document || !document->textDocument())
        return 0;
    const QTextDocument &text = *document->textDocument();
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    kept = std::max(kept, 1);
    int counted = 0;
    for (QTextBlock block = text.lastBlock(); block.isValid(); block = block.previous()) {
        layout->blockBoundingRect(block); // lays the block out, where that is still to be done
        const QTextLayout *lines = block.layout();
        const int count = lines ? lines->lineCount() : 0;
        if (counted + count >= kept)
            return block.position() + lines->lineAt(count - (kept - counted)).textStart();
        counted += count;
    }
    return 0;
}

void WrappedLines::append(QQuickTextDocument *document, const QString &text) const
{
    if (!document || !document->textDocument())
        return;
    QTextDocument &grown = *document->textDocument();
    // A layout frees its glyphs once laid out unless told to keep them; the end is small.
    grown.lastBlock().layout()->setCacheEnabled(true);
    QTextCursor cursor(&grown);
    cursor.movePosition(QTextCursor::End);
    // In an edit block the cursor does not work out its x afterwards, needed only to move up or down.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
}
