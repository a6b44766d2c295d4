#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Marks ranges of a plain-text TextEdit (search matches in a history row) with a background and
// bold type, through the formats of its document: the text itself is never turned into markup.
// Ranges are given as a list of {start, length} in the TextEdit's text.
class MatchHighlighter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QVariantList ranges READ ranges WRITE setRanges NOTIFY rangesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit MatchHighlighter(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    QVariantList ranges() const { return m_ranges; }
    void setRanges(const QVariantList &ranges);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void documentChanged();
    void rangesChanged();
    void colorChanged();

private:
    class Highlighter : public QSyntaxHighlighter {
    public:
        explicit Highlighter(MatchHighlighter &owner)
            : QSyntaxHighlighter(static_cast<QObject *>(nullptr))
            , m_owner(owner)
        {
        }

    protected:
        void highlightBlock(const QString &text) override;

    private:
        MatchHighlighter &m_owner;
    };

    QPointer<QQuickTextDocument> m_document;
    QVariantList m_ranges;
    QColor m_color;
    Highlighter m_highlighter{*this};
};
