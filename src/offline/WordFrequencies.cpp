/*
 * Turns lines of a class number followed by words into a hash and looks lower-case words up in it;
 * the English table is parsed on the first request and then shared.
 */
#include "offline/WordFrequencies.h"

#include <QFile>

#include <mutex>

std::shared_ptr<const WordFrequencies> WordFrequencies::forLanguage(const QString &language)
{
    if (language != QLatin1String("en"))
        return nullptr;
    static std::once_flag once;
    static std::shared_ptr<const WordFrequencies> english;
    // Concurrent first callers wait here for a single parse. If the resource does not open, the
    // pointer stays null, the same answer as for a language without a list.
    std::call_once(once, [] {
        QFile file(QStringLiteral(":/spelling/english-word-frequencies.txt"));
        if (file.open(QIODevice::ReadOnly))
            english = std::make_shared<const WordFrequencies>(fromText(file.readAll()));
    });
    return english;
}

WordFrequencies WordFrequencies::fromText(const QByteArray &text)
{
    WordFrequencies frequencies;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty() || line.front() == '#')
            continue;
        const QList<QByteArray> fields = line.split(' ');
        bool ok = false;
        const int frequencyClass = fields.front().toInt(&ok);
        if (!ok)
            continue;
        // A word listed twice keeps the class of its later line, since insert() replaces.
        for (qsizetype i = 1; i < fields.size(); ++i) {
            if (!fields[i].isEmpty())
                frequencies.m_classes.insert(QString::fromUtf8(fields[i]), frequencyClass);
        }
    }
    return frequencies;
}

int WordFrequencies::classOf(const QString &lowerCaseWord) const
{
    // The list counts a contraction under its first part ("don't" as "don" and "t").
    const qsizetype apostrophe = lowerCaseWord.indexOf(QLatin1Char('\''));
    // Testing for > 0 keeps a word with a leading apostrophe whole instead of looking up an empty
    // string.
    return m_classes.value(apostrophe > 0 ? lowerCaseWord.first(apostrophe) : lowerCaseWord, 0);
}
