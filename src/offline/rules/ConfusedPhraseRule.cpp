/*
 * Finds fixed wrong phrases in a text and suggests the usual wording for each. The table of
 * phrases is cut into words on first use; the text is cut by RuleText::words, and at each word of
 * the text the table is tried from top to bottom until one entry fits. Letter case is ignored, but
 * words must stand exactly one space apart, so a comma or line break inside a phrase prevents a
 * match. After a match the search goes on behind the phrase, so findings come in text order and do
 * not overlap.
 */
#include "offline/rules/ConfusedPhraseRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>
#include <QSet>

#include <array>

namespace {

struct Confusion {
    const char *written; // lower case, words apart by one space
    // Put into the text as it stands, apart from its first letter, which becomes a capital when
    // the matched phrase starts with one: "Could of" gives "Could have", and "ALOT" gives "A lot".
    const char *meant;
    SpellIssue::Kind kind;
    bool needsVerbAfter; // "could of": only when a verb, not a noun phrase, follows
};

// The contractions stand here twice because the comparison does not equate a straight apostrophe
// with a curly one. RuleText::words keeps either kind inside a word, so "couldn't of" is two words
// in both spellings. The array's size has to grow with the table, as surplus entries do not
// compile.
constexpr std::array<Confusion, 27> confusions{{
    {"could of", "could have", SpellIssue::Kind::grammar, true},
    {"should of", "should have", SpellIssue::Kind::grammar, true},
    {"would of", "would have", SpellIssue::Kind::grammar, true},
    {"must of", "must have", SpellIssue::Kind::grammar, true},
    {"couldn't of", "couldn't have", SpellIssue::Kind::grammar, true},
    {"shouldn't of", "shouldn't have", SpellIssue::Kind::grammar, true},
    {"wouldn't of", "wouldn't have", SpellIssue::Kind::grammar, true},
    {"couldn’t of", "couldn’t have", SpellIssue::Kind::grammar, true},
    {"shouldn’t of", "shouldn’t have", SpellIssue::Kind::grammar, true},
    {"wouldn’t of", "wouldn’t have", SpellIssue::Kind::grammar, true},
    {"alot", "a lot", SpellIssue::Kind::wordChoice, false},
    {"irregardless", "regardless", SpellIssue::Kind::wordChoice, false},
    {"for all intensive purposes", "for all intents and purposes", SpellIssue::Kind::wordChoice, false},
    {"per say", "per se", SpellIssue::Kind::wordChoice, false},
    {"nip it in the butt", "nip it in the bud", SpellIssue::Kind::wordChoice, false},
    {"case and point", "case in point", SpellIssue::Kind::wordChoice, false},
    {"escape goat", "scapegoat", SpellIssue::Kind::wordChoice, false},
    {"deep seeded", "deep-seated", SpellIssue::Kind::wordChoice, false},
    {"mute point", "moot point", SpellIssue::Kind::wordChoice, false},
    {"wreck havoc", "wreak havoc", SpellIssue::Kind::wordChoice, false},
    {"sneak peak", "sneak peek", SpellIssue::Kind::wordChoice, false},
    {"free reign", "free rein", SpellIssue::Kind::wordChoice, false},
    {"baited breath", "bated breath", SpellIssue::Kind::wordChoice, false},
    {"all of the sudden", "all of a sudden", SpellIssue::Kind::wordChoice, false},
    {"statue of limitations", "statute of limitations", SpellIssue::Kind::wordChoice, false},
    {"without further adieu", "without further ado", SpellIssue::Kind::wordChoice, false},
    {"peaked my interest", "piqued my interest", SpellIssue::Kind::wordChoice, false},
}};

// Words that start a noun phrase after "of", where "could of" is no slip.
bool startsNounPhrase(QStringView word)
{
    // "course" is here for "could of course", where "of" belongs to the word after it and must not
    // turn into "have".
    static const QSet<QString> starts{"a",    "an",    "the",  "this", "that", "these", "those", "his",  "her",
                                      "its",  "their", "our",  "my",   "your", "it",    "them",  "us",   "him",
                                      "me",   "which", "what", "whom", "all",  "any",   "some",  "each", "every",
                                      "both", "one",   "two",  "such", "many", "much",  "most",  "few",  "course"};
    // The set holds small letters only, so the word is lowered before the lookup.
    return starts.contains(word.toString().toLower());
}

// The table with its phrases cut into words, made once.
struct PreparedConfusion {
    QStringList words;
    QString meant;
    SpellIssue::Kind kind;
    bool needsVerbAfter;
};

const QList<PreparedConfusion> &preparedConfusions()
{
    // Built on the first call and shared from then on, so check can ask for it at each word
    // without splitting the phrases again.
    static const QList<PreparedConfusion> prepared = [] {
        QList<PreparedConfusion> list;
        // The phrases are decoded as UTF-8 because the curly apostrophe takes more than one byte.
        // Splitting at single spaces gives one part for "alot" and four for "for all intensive
        // purposes".
        for (const Confusion &confusion : confusions)
            list.append({QString::fromUtf8(confusion.written).split(QLatin1Char(' ')),
                         QString::fromUtf8(confusion.meant), confusion.kind, confusion.needsVerbAfter});
        return list;
    }();
    return prepared;
}

bool onlySpaceBetween(QStringView text, const RuleText::Word &a, const RuleText::Word &b)
{
    // The length test comes first: with the next word starting at a.end + 1, a.end is surely a
    // valid place in the text to read.
    return b.start == a.end + 1 && text[a.end] == QLatin1Char(' ');
}

} // namespace

QList<TextFinding> ConfusedPhraseRule::check(QStringView text)
{
    QList<TextFinding> findings;
    const QList<RuleText::Word> words = RuleText::words(text);
    for (qsizetype index = 0; index < words.size(); ++index) {
        for (const PreparedConfusion &confusion : preparedConfusions()) {
            const QStringList &parts = confusion.words;
            // Keeps words[index + part] inside the list near the end of the text, where a longer
            // phrase no longer fits but a shorter one still may.
            if (index + parts.size() > words.size())
                continue;
            bool matches = true;
            for (qsizetype part = 0; part < parts.size() && matches; ++part) {
                const RuleText::Word &word = words[index + part];
                // The gap is checked only from the second part on, as the first has no earlier
                // part of the phrase before it.
                matches = word.in(text).compare(parts[part], Qt::CaseInsensitive) == 0
                    && (part == 0 || onlySpaceBetween(text, words[index + part - 1], word));
            }
            if (!matches)
                continue;
            const qsizetype last = index + parts.size() - 1;
            // With nothing after "of", or a comma or wider gap there, no verb can be assumed and
            // the phrase is left alone. "could of gone" passes on to a finding, while "could of
            // the" stops here.
            if (confusion.needsVerbAfter
                && (last + 1 >= words.size() || !onlySpaceBetween(text, words[last], words[last + 1])
                    || startsNounPhrase(words[last + 1].in(text))))
                continue;
            const QStringView original = text.sliced(words[index].start, words[last].end - words[index].start);
            const QString meant = RuleText::withInitialCaseOf(confusion.meant, original);
            TextFinding finding{
                words[index].start, words[last].end, meant, confusion.kind,
                QCoreApplication::translate("OfflineRules", "“%1” is a common slip for “%2”.").arg(original, meant)};
            finding.overridesSpelling = true;
            findings.append(finding);
            // The loop's own increment then moves to the first word after the phrase. This has to
            // follow the finding, which still reads words[index] as the phrase's start.
            index = last;
            break;
        }
    }
    return findings;
}
