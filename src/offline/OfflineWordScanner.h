#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Finds the words of a text that a spelling dictionary should judge. What is not a word is
// left out: web addresses, e-mail addresses, numbers and words with digits, abbreviations
// written in capitals ("NASA", "PDF"), and tokens joined by dots or underscores ("e.g",
// "example.com", "file_name"), which are names rather than words.
namespace OfflineWordScanner {

struct Word {
    qsizetype start = 0; // [start, end) in the scanned text
    qsizetype end = 0;
    QString text;
    bool operator==(const Word &) const = default;
};

QList<Word> words(QStringView text);

} // namespace OfflineWordScanner
