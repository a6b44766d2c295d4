#include "offline/DictionaryExcerpt.h"
#include "platform/LogCategories.h"

#include "offline/SuggestionIndex.h"

#include <nuspell/dictionary.hxx>

#include <QFile>
#include <QtDebug>

#include <sstream>

namespace {

// The texts paired with `key` in two lists side by side, sorted by the first.
QStringList pairedWith(const PackedWords &firsts, const PackedWords &seconds, const QString &key)
{
    QStringList found;
    const auto [first, last] = firsts.equalRangeSorted(key.toUtf8());
    for (std::size_t i = first; i < last; ++i)
        found << QString::fromUtf8(seconds.at(i));
    return found;
}

// What a word could have been before suffixes of `adds` were put on: for each end of it that one
// adds, the rest with what the suffix stripped put back.
void undoSuffixes(const QString &word, const PackedWords &adds, const PackedWords &strips, qsizetype longest,
                  QSet<QString> &out)
{
    for (qsizetype length = 0; length <= std::min(word.size(), longest); ++length) {
        const QString rest = word.first(word.size() - length);
        for (const QString &strip : pairedWith(adds, strips, word.sliced(word.size() - length)))
            out.insert(rest + strip);
    }
}

void undoPrefixes(const QString &word, const PackedWords &adds, const PackedWords &strips, qsizetype longest,
                  QSet<QString> &out)
{
    for (qsizetype length = 0; length <= std::min(word.size(), longest); ++length) {
        const QString rest = word.sliced(length);
        for (const QString &strip : pairedWith(adds, strips, word.first(length)))
            out.insert(strip + rest);
    }
}

// The length of the longest text in a list (in UTF-16 units, as words are cut).
qsizetype longestIn(const PackedWords &list)
{
    qsizetype longest = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        longest = std::max(longest, QString::fromUtf8(list.at(i)).size());
    return longest;
}

// The word after the dictionary's input conversions (from, to, ...), longest match first at each place.
QString converted(const QString &word, const QStringList &conversions)
{
    if (conversions.size() < 2)
        return word;
    QString out;
    for (qsizetype at = 0; at < word.size();) {
        qsizetype best = -1;
        for (qsizetype i = 0; i + 1 < conversions.size(); i += 2) {
            const QString &from = conversions[i];
            if (!from.isEmpty() && (best < 0 || from.size() > conversions[best].size())
                && QStringView(word).sliced(at).startsWith(from))
                best = i;
        }
        if (best < 0) {
            out += word[at++];
        } else {
            out += conversions[best + 1];
            at += conversions[best].size();
        }
    }
    return out;
}

// The word with each "ss" (of the first few) also as "ß", as the library reads a word in capitals.
QSet<QString> withSharpS(const QString &word)
{
    std::vector<qsizetype> places;
    for (qsizetype at = word.indexOf(QLatin1String("ss")); at >= 0 && places.size() < 4;
         at = word.indexOf(QLatin1String("ss"), at + 2))
        places.push_back(at);
    QSet<QString> variants;
    for (unsigned chosen = 0; chosen < (1u << places.size()); ++chosen) {
        QString variant = word;
        for (std::size_t i = places.size(); i-- > 0;) { // from the end, so earlier places stay put
            if (chosen & (1u << i))
                variant.replace(places[i], 2, QChar(0xDF));
        }
        variants.insert(variant);
    }
    return variants;
}

} // namespace

DictionaryExcerpt::DictionaryExcerpt(const SuggestionIndex &index, QString affPath)
    : m_index(index)
    , m_affPath(std::move(affPath))
    , m_longestPrefix(longestIn(index.excerpts.prefixAdds))
    , m_longestSuffix(longestIn(index.excerpts.suffixAdds))
    , m_longestOuterSuffix(longestIn(index.excerpts.outerSuffixAdds))
{
    for (std::size_t i = 0; i < index.excerpts.conversions.size(); ++i)
        m_conversions << QString::fromUtf8(index.excerpts.conversions.at(i));
    for (std::size_t i = 0; i < index.excerpts.breaks.size(); ++i) {
        QString pattern = QString::fromUtf8(index.excerpts.breaks.at(i));
        if (pattern.startsWith(QLatin1Char('^')))
            pattern.remove(0, 1);
        if (pattern.endsWith(QLatin1Char('$')))
            pattern.chop(1);
        if (!pattern.isEmpty())
            m_breaks << pattern;
    }
}

DictionaryExcerpt::~DictionaryExcerpt() = default;

QSet<QByteArray> DictionaryExcerpt::rootsOf(const QString &word) const
{
    const SuggestionIndex::Excerpts &tables = m_index.excerpts;
    QSet<QString> folded;
    for (const QString &variant : {word, converted(word, m_conversions)}) {
        const QString key = QString::fromUtf8(SuggestionIndex::stemKey(variant));
        folded.unite(tables.sharpS ? withSharpS(key) : QSet<QString>{key});
    }
    QSet<QByteArray> roots;
    for (const QString &whole : std::as_const(folded)) {
        // The parts the library may judge on their own: between any two letters of a word that
        // compounds allow, else where a break pattern or a trailing dot is.
        std::set<qsizetype> cuts{0, whole.size()};
        if (tables.compounds) {
            for (qsizetype at = 1; at < whole.size(); ++at)
                cuts.insert(at);
        } else {
            for (const QString &pattern : m_breaks) {
                for (qsizetype at = whole.indexOf(pattern); at >= 0; at = whole.indexOf(pattern, at + 1)) {
                    cuts.insert(at);
                    cuts.insert(at + pattern.size());
                }
            }
            for (qsizetype at = whole.size(); at > 0 && whole[at - 1] == QLatin1Char('.'); --at)
                cuts.insert(at - 1);
        }
        for (auto from = cuts.begin(); from != cuts.end(); ++from) {
            for (auto to = std::next(from); to != cuts.end(); ++to)
                roots.unite(partRoots(whole.sliced(*from, *to - *from)));
        }
    }
    return roots;
}

const QSet<QByteArray> &DictionaryExcerpt::partRoots(const QString &part) const
{
    if (const auto known = m_partRoots.constFind(part); known != m_partRoots.cend())
        return *known;
    const SuggestionIndex::Excerpts &tables = m_index.excerpts;
    // A prefix, up to two suffixes (the outer one of those that may follow another), and a
    // prefix again for a suffix taken off first.
    QSet<QString> bare{part};
    undoPrefixes(part, tables.prefixAdds, tables.prefixStrips, m_longestPrefix, bare);
    QSet<QString> stems = bare;
    for (const QString &each : std::as_const(bare)) {
        undoSuffixes(each, tables.suffixAdds, tables.suffixStrips, m_longestSuffix, stems);
        QSet<QString> inner;
        undoSuffixes(each, tables.outerSuffixAdds, tables.outerSuffixStrips, m_longestOuterSuffix, inner);
        for (const QString &once : std::as_const(inner))
            undoSuffixes(once, tables.suffixAdds, tables.suffixStrips, m_longestSuffix, stems);
    }
    QSet<QString> prefixed;
    for (const QString &each : std::as_const(stems))
        undoPrefixes(each, tables.prefixAdds, tables.prefixStrips, m_longestPrefix, prefixed);
    stems.unite(prefixed);
    QSet<QByteArray> roots;
    for (const QString &stem : std::as_const(stems)) {
        if (!stem.isEmpty())
            roots.insert(stem.toUtf8());
    }
    return *m_partRoots.insert(part, roots);
}

bool DictionaryExcerpt::cover(const QString &word, std::set<std::uint32_t> &lines) const
{
    bool added = false;
    for (const QByteArray &root : rootsOf(word)) {
        if (m_lookedUp.contains(root))
            continue;
        m_lookedUp.insert(root);
        const auto [first, last] = m_index.excerpts.stemKeys.equalRangeSorted(root);
        for (std::size_t i = first; i < last; ++i)
            added = lines.insert(std::uint32_t(i)).second || added;
    }
    return added;
}

bool DictionaryExcerpt::expect(const QStringList &words)
{
    if (m_failed || !m_index.excerpts.usable)
        return false;
    bool grown = !m_dictionary;
    for (const QString &word : words) {
        if (m_covered.contains(word))
            continue;
        grown = cover(word, m_lines) || grown;
        m_covered.insert(word);
    }
    return !grown || read();
}

bool DictionaryExcerpt::read()
{
    if (!m_aff) {
        QFile file(m_affPath);
        if (!file.open(QIODevice::ReadOnly)) {
            m_failed = true;
            return false;
        }
        m_aff = file.readAll();
    }
    std::string dic = std::to_string(m_lines.size()) + '\n';
    for (const std::uint32_t line : m_lines) {
        const QByteArrayView text = m_index.excerpts.stemLines.at(line);
        dic.append(text.data(), std::size_t(text.size()));
        dic += '\n';
    }
    std::istringstream affStream(std::string(m_aff->constData(), std::size_t(m_aff->size())));
    std::istringstream dicStream(std::move(dic));
    auto dictionary = std::make_unique<nuspell::Dictionary>();
    try {
        dictionary->load_aff_dic(affStream, dicStream);
    } catch (const std::exception &error) {
        qCWarning(lcOffline).noquote() << "Offline check: an excerpt of" << m_affPath
                                       << "could not be read:" << error.what();
        m_failed = true;
        return false;
    }
    m_dictionary = std::move(dictionary);
    return true;
}

std::optional<bool> DictionaryExcerpt::spells(const QString &word)
{
    if (!expect({word}))
        return std::nullopt;
    const QByteArray utf8 = word.toUtf8();
    return m_dictionary->spell(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
