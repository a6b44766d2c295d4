#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <vector>

// The word forms of a spelling dictionary: every stem of its .dic file, and the forms its
// prefix and suffix rules make of it (one prefix, up to two suffixes). The list is a source of
// suggestion candidates, not a judge: a form that the rules would forbid in some subtle way
// may appear here, and the spell checker has the last word on every candidate.
struct AffixWordList {
    QStringList words; // as written in the dictionary (case kept), with repeats possible
    QString keyboardRows; // the dictionary's KEY line, empty when it has none
    QStringList replacements; // REP pairs flattened: from, to, from, to, ... ("^"/"$" anchors kept)
    std::size_t stemCount = 0;
    bool truncated = false; // some forms were left out to stay within `limit`

    // What an excerpt of the dictionary is made from (see DictionaryExcerpt).
    struct AffixShape {
        bool prefix = false;
        QString strip;
        QString add;
        bool outer = false; // its class is named by a rule's continuation: it may follow another suffix
    };
    std::vector<AffixShape> affixes; // every PFX and SFX rule
    QStringList conversions; // ICONV pairs flattened: from, to, ...
    QStringList breaks; // BREAK patterns ("^"/"$" anchors kept); the default ones when the file names none
    bool compounds = false; // words may be made of several stems
    bool sharpS = false; // CHECKSHARPS: "SS" in capitals may stand for "ß"
    // Every directive of the .aff file is one whose words an excerpt is known to judge exactly.
    bool excerptable = true;
    QList<QByteArray> stemLines; // every entry line of the .dic file, as written (UTF-8)
    QStringList stems; // the stem of each line

    // Reads NAME.aff and NAME.dic; a file that cannot be read gives an empty list. Every stem is
    // listed; the forms made of them share what `limit` leaves, evenly per stem.
    static AffixWordList read(const QString &affPath, const QString &dicPath, std::size_t limit = 600'000);
};
