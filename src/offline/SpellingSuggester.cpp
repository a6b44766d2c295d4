#include "offline/SpellingSuggester.h"

#include <nuspell/dictionary.hxx>

#include <QSet>

#include <algorithm>

namespace {

std::u32string toCodePoints(const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

// Typing-error budget: short words allow about one slip, long ones about two.
float budgetFor(std::size_t length)
{
    return std::min(1.6f, 0.5f + 0.12f * float(length));
}

// Sound-alike spellings from the replacement table cost about as much as one cheap slip.
constexpr float replacementCost = 0.5f;
// A dictionary word written with a capital (a name) is a less likely meaning of a lower-case slip.
constexpr float nameCost = 0.3f;
// A contraction typed without its apostrophe ("dont"), a very common slip.
constexpr float missingApostropheCost = 0.3f;
// The h of "wh", "ch", "sh", "th", "gh", "ph" left out: it is not heard.
constexpr float silentHCost = 0.45f;
// How much one frequency class (a word twice as common) is worth in typing-error cost.
constexpr float frequencyClassWorth = 0.04f;
// Confirming candidates with the dictionary costs time; a few more than asked cover the rejects.
constexpr std::size_t confirmLimit = 25;

// A loaded dictionary, asked directly.
class DictionaryJudge : public SpellingJudge {
public:
    explicit DictionaryJudge(const nuspell::Dictionary &dictionary)
        : m_dictionary(dictionary)
    {
    }
    bool spells(const QString &word) override
    {
        const QByteArray utf8 = word.toUtf8();
        return m_dictionary.spell(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    QStringList ownSuggestions(const QString &word) override
    {
        std::vector<std::string> own;
        const QByteArray utf8 = word.toUtf8();
        m_dictionary.suggest(std::string_view(utf8.constData(), std::size_t(utf8.size())), own);
        QStringList out;
        for (const std::string &suggestion : own)
            out << QString::fromStdString(suggestion);
        return out;
    }

private:
    const nuspell::Dictionary &m_dictionary;
};

} // namespace

SpellingSuggester::SpellingSuggester(const nuspell::Dictionary &dictionary, SuggestionIndex index,
                                     const QLocale &locale)
    : SpellingSuggester(*std::make_unique<DictionaryJudge>(dictionary).release(), std::move(index), locale)
{
    m_ownJudge.reset(&m_judge);
}

SpellingSuggester::SpellingSuggester(SpellingJudge &judge, SuggestionIndex index, const QLocale &locale)
    : m_judge(judge)
    , m_locale(locale)
    , m_index(std::move(index))
    , m_model(m_index.keyboardRows)
    , m_frequencies(WordFrequencies::forLanguage(QLocale::languageToCode(locale.language())))
{
    for (const char32_t letter : m_index.trie->alphabet()) {
        if (QChar::isLetter(letter))
            m_alphabet += QString::fromUcs4(&letter, 1);
    }
}

SpellingSuggester::~SpellingSuggester() = default;

bool SpellingSuggester::spells(const QString &word) const
{
    return m_judge.spells(word);
}

float SpellingSuggester::rankCost(const QString &word, float typingCost) const
{
    if (!m_frequencies)
        return typingCost;
    return typingCost - frequencyClassWorth * float(m_frequencies->classOf(word));
}

void SpellingSuggester::addTrieCandidates(const std::u32string &typed, std::vector<Candidate> &out) const
{
    for (const WordTrie::Match &match : m_index.trie->search(typed, m_model, budgetFor(typed.size())))
        out.push_back({m_index.form(match.word), rankCost(m_index.form(match.word), match.cost)});
}

std::vector<SpellingSuggester::Candidate> SpellingSuggester::replacementVariants(const QString &typed) const
{
    std::vector<Candidate> out;
    const QStringList &replacements = m_index.replacements;
    for (qsizetype i = 0; i + 1 < replacements.size(); i += 2) {
        QString from = replacements[i];
        const QString &to = replacements[i + 1];
        const bool atStart = from.startsWith(QLatin1Char('^'));
        const bool atEnd = from.endsWith(QLatin1Char('$'));
        from = from.mid(atStart ? 1 : 0);
        if (atEnd)
            from.chop(1);
        if (from.isEmpty())
            continue;
        for (qsizetype at = typed.indexOf(from); at >= 0; at = typed.indexOf(from, at + 1)) {
            if ((atStart && at != 0) || (atEnd && at + from.size() != typed.size()))
                continue;
            QString variant = typed;
            variant.replace(at, from.size(), to);
            out.push_back({variant, rankCost(variant, replacementCost)});
        }
    }
    return out;
}

void SpellingSuggester::addEnglishSlipCandidates(const QString &typed, std::vector<Candidate> &out) const
{
    const auto tryVariant = [&](const QString &variant, float cost) {
        if (m_index.trie->contains(toCodePoints(variant)))
            out.push_back({variant, rankCost(variant, cost)});
    };
    // Contractions end in one to three letters after the apostrophe: "n't", "'s", "'ll", "'ve".
    for (qsizetype at = std::max<qsizetype>(1, typed.size() - 3); at < typed.size(); ++at)
        tryVariant(QString(typed).insert(at, QLatin1Char('\'')), missingApostropheCost);
    // Two neighbouring letters swapped, which the tree search prices too dear at a word's first
    // and last letters ("hte", "veyr").
    for (qsizetype at = 0; at + 1 < typed.size(); ++at) {
        if (typed[at] != typed[at + 1]) {
            QString swapped = typed;
            std::swap(swapped[at], swapped[at + 1]);
            tryVariant(swapped, m_model.transposition());
        }
    }
    for (qsizetype at = 1; at <= typed.size(); ++at) {
        const QChar before = typed[at - 1];
        if (QStringView(u"wcstgp").contains(before) && (at == typed.size() || typed[at] != QLatin1Char('h')))
            tryVariant(QString(typed).insert(at, QLatin1Char('h')), silentHCost);
    }
}

std::vector<SpellingSuggester::Candidate> SpellingSuggester::singleEdits(const QString &typed) const
{
    std::vector<Candidate> out;
    const auto tryEdit = [&](const QString &edit, float cost) {
        if (!edit.isEmpty())
            out.push_back({edit, rankCost(edit, cost)});
    };
    const qsizetype n = typed.size();
    for (qsizetype i = 0; i < n; ++i) {
        tryEdit(QString(typed).remove(i, 1),
                m_model.extraLetter(typed[i].unicode(), i > 0 ? typed[i - 1].unicode() : 0,
                                    i + 1 < n ? typed[i + 1].unicode() : 0));
        if (i + 1 < n && typed[i] != typed[i + 1]) {
            QString swapped = typed;
            std::swap(swapped[i], swapped[i + 1]);
            tryEdit(swapped, m_model.transposition());
        }
        for (const QChar letter : m_alphabet) {
            if (letter != typed[i])
                tryEdit(QString(typed).replace(i, 1, letter),
                        m_model.substitution(typed[i].unicode(), letter.unicode()));
        }
    }
    for (qsizetype i = 0; i <= n; ++i) {
        for (const QChar letter : m_alphabet)
            tryEdit(QString(typed).insert(i, letter),
                    m_model.missingLetter(letter.unicode(), i > 0 ? typed[i - 1].unicode() : 0,
                                          i < n ? typed[i].unicode() : 0));
    }
    return out;
}

void SpellingSuggester::gather(const QString &typed, std::vector<Candidate> &candidates,
                               std::vector<Candidate> &unconfirmed) const
{
    addTrieCandidates(toCodePoints(typed), candidates);
    if (m_frequencies)
        addEnglishSlipCandidates(typed, candidates);
    unconfirmed = replacementVariants(typed);
    // A dictionary too rich to list every form (Turkish, with its many suffixes): the forms one
    // slip away are asked of the dictionary itself.
    if (!m_index.complete) {
        const std::vector<Candidate> edits = singleEdits(typed);
        unconfirmed.insert(unconfirmed.end(), edits.begin(), edits.end());
    }
}

QStringList SpellingSuggester::wordsToJudge(const QString &word) const
{
    std::vector<Candidate> candidates, unconfirmed;
    gather(m_locale.toLower(word), candidates, unconfirmed);
    return asked(candidates, unconfirmed);
}

QStringList SpellingSuggester::asked(const std::vector<Candidate> &candidates, const std::vector<Candidate> &more) const
{
    std::vector<Candidate> ranked = candidates;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    QStringList words;
    const auto ask = [&](const QString &word) { words << word << inCaseOf(word, QStringLiteral("A")); };
    for (std::size_t i = 0; i < ranked.size() && i < confirmLimit + 10; ++i)
        ask(ranked[i].word);
    for (const Candidate &candidate : more)
        ask(candidate.word);
    return words;
}

void SpellingSuggester::addConfirmable(const std::vector<Candidate> &more, std::vector<Candidate> &out) const
{
    m_judge.expect(asked(out, more));
    for (const Candidate &candidate : more) {
        if (m_index.trie->contains(toCodePoints(candidate.word)) || spells(candidate.word))
            out.push_back(candidate);
    }
}

QString SpellingSuggester::inCaseOf(const QString &suggestion, const QString &typed) const
{
    if (typed.isEmpty() || suggestion.isEmpty() || !typed.front().isUpper())
        return suggestion;
    // Typed with a capital first letter (the start of a sentence): the suggestion starts so too.
    const qsizetype firstLength = suggestion.front().isHighSurrogate() ? 2 : 1;
    return m_locale.toUpper(suggestion.first(firstLength)) + suggestion.sliced(firstLength);
}

QStringList SpellingSuggester::suggest(const QString &word, int count) const
{
    const QString typed = m_locale.toLower(word);
    std::vector<Candidate> candidates, unconfirmed;
    gather(typed, candidates, unconfirmed);
    addConfirmable(unconfirmed, candidates);

    const auto rank = [&] {
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
            return a.cost != b.cost ? a.cost < b.cost : a.word < b.word;
        });
    };
    rank();

    // Each candidate is offered in the form the dictionary accepts: as it is in lower case, or
    // else capitalised (a name), which ranks it a little lower.
    QStringList confirmed;
    const auto confirm = [&](std::size_t limit) {
        std::vector<Candidate> accepted;
        QSet<QString> seen;
        std::size_t tried = 0;
        for (const Candidate &candidate : candidates) {
            if (tried >= limit)
                break;
            if (candidate.word == typed || seen.contains(candidate.word))
                continue;
            seen.insert(candidate.word);
            ++tried;
            if (spells(candidate.word)) {
                accepted.push_back(candidate);
                continue;
            }
            const QString capital = inCaseOf(candidate.word, QStringLiteral("A"));
            if (spells(capital))
                accepted.push_back({capital, candidate.cost + nameCost});
        }
        std::stable_sort(accepted.begin(), accepted.end(),
                         [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
        for (const Candidate &candidate : accepted) {
            if (confirmed.size() < count)
                confirmed << candidate.word;
        }
    };
    confirm(confirmLimit);

    if (confirmed.isEmpty() && m_index.complete) {
        // Nothing in the word list: forms it does not hold (compounds, rarer affixes) one edit away.
        candidates.clear();
        std::vector<Candidate> edits = singleEdits(typed);
        m_judge.expect([&] {
            QStringList words;
            for (const Candidate &edit : edits)
                words << edit.word << inCaseOf(edit.word, QStringLiteral("A"));
            return words;
        }());
        for (Candidate &edit : edits) {
            if (spells(edit.word))
                candidates.push_back(std::move(edit));
        }
        rank();
        confirm(candidates.size());
    }
    if (confirmed.isEmpty()) {
        // Last resort: the dictionary's own search, slow but thorough.
        return m_judge.ownSuggestions(word).mid(0, count);
    }
    for (QString &suggestion : confirmed)
        suggestion = inCaseOf(suggestion, word);
    return confirmed;
}
