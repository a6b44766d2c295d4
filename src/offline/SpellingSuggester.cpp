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

} // namespace

SpellingSuggester::SpellingSuggester(const nuspell::Dictionary &dictionary, SuggestionIndex index,
                                     const QLocale &locale)
    : m_dictionary(dictionary)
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
    const QByteArray utf8 = word.toUtf8();
    return m_dictionary.spell(std::string_view(utf8.constData(), std::size_t(utf8.size())));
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

void SpellingSuggester::addReplacementCandidates(const QString &typed, std::vector<Candidate> &out) const
{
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
            if (m_index.trie->contains(toCodePoints(variant)) || spells(variant))
                out.push_back({variant, rankCost(variant, replacementCost)});
        }
    }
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

void SpellingSuggester::addSingleEditCandidates(const QString &typed, std::vector<Candidate> &out) const
{
    const auto tryEdit = [&](const QString &edit, float cost) {
        if (!edit.isEmpty() && spells(edit))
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
    std::vector<Candidate> candidates;
    addTrieCandidates(toCodePoints(typed), candidates);
    addReplacementCandidates(typed, candidates);
    if (m_frequencies)
        addEnglishSlipCandidates(typed, candidates);
    // A dictionary too rich to list every form (Turkish, with its many suffixes): the forms one
    // slip away are asked of the dictionary itself.
    if (!m_index.complete)
        addSingleEditCandidates(typed, candidates);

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
        addSingleEditCandidates(typed, candidates);
        rank();
        confirm(candidates.size());
    }
    if (confirmed.isEmpty()) {
        // Last resort: the dictionary's own search, slow but thorough.
        std::vector<std::string> own;
        const QByteArray utf8 = word.toUtf8();
        m_dictionary.suggest(std::string_view(utf8.constData(), std::size_t(utf8.size())), own);
        for (const std::string &suggestion : own) {
            if (confirmed.size() >= count)
                break;
            confirmed << QString::fromStdString(suggestion);
        }
        return confirmed;
    }
    for (QString &suggestion : confirmed)
        suggestion = inCaseOf(suggestion, word);
    return confirmed;
}
