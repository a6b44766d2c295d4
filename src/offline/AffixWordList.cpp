#include "offline/AffixWordList.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

enum class FlagType { singleChar, longPair, number, utf8 };

using Flag = std::uint32_t;
using Flags = std::vector<Flag>;

// One character position of an affix condition: any letter, or a set (possibly negated).
struct ConditionPart {
    bool any = false;
    bool negated = false;
    QString set;
    bool matches(QChar c) const { return any || (set.contains(c) != negated); }
};

struct AffixRule {
    QString strip;
    QString add;
    Flags continuation;
    std::vector<ConditionPart> condition;
};

struct AffixClass {
    bool prefix = false;
    bool crossProduct = false;
    std::vector<AffixRule> rules;
};

std::vector<ConditionPart> parseCondition(const QString &text)
{
    std::vector<ConditionPart> parts;
    if (text == QLatin1String("."))
        return parts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ConditionPart part;
        if (text[i] == QLatin1Char('.')) {
            part.any = true;
        } else if (text[i] == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                break;
            QString set = text.mid(i + 1, close - i - 1);
            if (set.startsWith(QLatin1Char('^'))) {
                part.negated = true;
                set.remove(0, 1);
            }
            part.set = set;
            i = close;
        } else {
            part.set = text[i];
        }
        parts.push_back(part);
    }
    return parts;
}

Flags parseFlags(QStringView text, FlagType type, const std::vector<Flags> &aliases)
{
    Flags flags;
    if (aliases.size() > 0) {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (ok && index >= 1 && std::size_t(index) <= aliases.size())
            return aliases[std::size_t(index) - 1];
    }
    switch (type) {
    case FlagType::singleChar:
        for (const QChar c : text)
            flags.push_back(c.unicode());
        break;
    case FlagType::longPair:
        for (qsizetype i = 0; i + 1 < text.size(); i += 2)
            flags.push_back((Flag(text[i].unicode()) << 16) | text[i + 1].unicode());
        break;
    case FlagType::number:
        for (const QStringView part : text.split(QLatin1Char(','))) {
            bool ok = false;
            const uint value = part.toUInt(&ok);
            if (ok)
                flags.push_back(value);
        }
        break;
    case FlagType::utf8:
        for (const char32_t c : text.toString().toUcs4())
            flags.push_back(c);
        break;
    }
    return flags;
}

bool has(const Flags &flags, Flag flag)
{
    return flag != 0 && std::find(flags.begin(), flags.end(), flag) != flags.end();
}

QString decode(const QByteArray &bytes, const QString &encoding)
{
    QStringDecoder decoder(encoding.isEmpty() ? "UTF-8" : encoding.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The .aff directives an excerpt of the dictionary (its .aff file whole, the .dic lines of the
// stems a word's affixes and parts can lead to) judges exactly as the whole dictionary does. Any
// other (IGNORE, COMPLEXPREFIXES, CHECKCOMPOUNDPATTERN, CHECKCOMPOUNDREP, SIMPLIFIEDTRIPLE ...)
// looks at text or words beyond those, so a dictionary that uses one is always read whole.
bool keepsExcerptsExact(const QString &keyword)
{
    static const QSet<QString> known{
        QStringLiteral("SET"),
        QStringLiteral("FLAG"),
        QStringLiteral("LANG"),
        QStringLiteral("NAME"),
        QStringLiteral("HOME"),
        QStringLiteral("VERSION"),
        QStringLiteral("TRY"),
        QStringLiteral("KEY"),
        QStringLiteral("REP"),
        QStringLiteral("MAP"),
        QStringLiteral("PHONE"),
        QStringLiteral("WORDCHARS"),
        QStringLiteral("NOSUGGEST"),
        QStringLiteral("KEEPCASE"),
        QStringLiteral("FORBIDDENWORD"),
        QStringLiteral("NEEDAFFIX"),
        QStringLiteral("PSEUDOROOT"),
        QStringLiteral("CIRCUMFIX"),
        QStringLiteral("ONLYINCOMPOUND"),
        QStringLiteral("FULLSTRIP"),
        QStringLiteral("CHECKSHARPS"),
        QStringLiteral("BREAK"),
        QStringLiteral("ICONV"),
        QStringLiteral("OCONV"),
        QStringLiteral("MAXNGRAMSUGS"),
        QStringLiteral("MAXDIFF"),
        QStringLiteral("ONLYMAXDIFF"),
        QStringLiteral("MAXCPDSUGS"),
        QStringLiteral("NOSPLITSUGS"),
        QStringLiteral("SUGSWITHDOTS"),
        QStringLiteral("WARN"),
        QStringLiteral("FORBIDWARN"),
        QStringLiteral("SUBSTANDARD"),
        QStringLiteral("LEMMA_PRESENT"),
        QStringLiteral("AM"),
        QStringLiteral("AF"),
        QStringLiteral("COMPOUNDMIN"),
        QStringLiteral("COMPOUNDRULE"),
        QStringLiteral("COMPOUNDFLAG"),
        QStringLiteral("COMPOUNDBEGIN"),
        QStringLiteral("COMPOUNDMIDDLE"),
        QStringLiteral("COMPOUNDEND"),
        QStringLiteral("COMPOUNDPERMITFLAG"),
        QStringLiteral("COMPOUNDFORBIDFLAG"),
        QStringLiteral("COMPOUNDROOT"),
        QStringLiteral("COMPOUNDWORDMAX"),
        QStringLiteral("CHECKCOMPOUNDDUP"),
        QStringLiteral("CHECKCOMPOUNDCASE"),
        QStringLiteral("CHECKCOMPOUNDTRIPLE"),
        QStringLiteral("FORCEUCASE"),
        QStringLiteral("PFX"),
        QStringLiteral("SFX"),
    };
    return known.contains(keyword);
}

class Expander {
public:
    Expander(AffixWordList &out, std::size_t limit)
        : m_out(out)
        , m_limit(limit)
    {
    }

    bool readAff(const QByteArray &bytes)
    {
        const QString encoding = [&] {
            for (const QByteArray &line : bytes.split('\n')) {
                if (line.startsWith("SET "))
                    return QString::fromLatin1(line.mid(4).trimmed());
            }
            return QString();
        }();
        m_encoding = encoding;
        const QString text = decode(bytes, encoding);
        for (const QStringView lineView : QStringView(text).split(QLatin1Char('\n'))) {
            const QString line = lineView.trimmed().toString();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
            handle(fields);
        }
        if (!m_sawBreak)
            m_out.breaks = QStringList{QStringLiteral("-"), QStringLiteral("^-"), QStringLiteral("-$")};
        if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            m_out.excerptable = false; // its lines are kept in UTF-8
        QSet<Flag> continued;
        for (const Flags &flags : m_continuations)
            continued.unite(QSet<Flag>(flags.begin(), flags.end()));
        for (std::size_t i = 0; i < m_out.affixes.size(); ++i)
            m_out.affixes[i].outer = continued.contains(m_affixFlags[i]);
        return true;
    }

    void readDic(const QByteArray &bytes)
    {
        const QString text = decode(bytes, m_encoding);
        std::vector<std::pair<QString, Flags>> stems;
        bool first = true;
        for (const QStringView lineView : QStringView(text).split(QLatin1Char('\n'))) {
            if (first) {
                first = false; // the word count
                continue;
            }
            QStringView line = lineView.trimmed();
            if (line.isEmpty())
                continue;
            // Morphological fields follow a blank or a tab.
            for (qsizetype i = 1; i < line.size(); ++i) {
                if (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')) {
                    line = line.first(i);
                    break;
                }
            }
            qsizetype slash = -1;
            for (qsizetype i = 1; i < line.size(); ++i) {
                if (line[i] == QLatin1Char('/') && line[i - 1] != QLatin1Char('\\')) {
                    slash = i;
                    break;
                }
            }
            QString stem
                = (slash < 0 ? line : line.first(slash)).toString().replace(QStringLiteral("\\/"), QStringLiteral("/"));
            m_out.stemLines << lineView.trimmed().toUtf8();
            m_out.stems << stem;
            Flags flags = slash < 0 ? Flags{} : parseFlags(line.sliced(slash + 1), m_flagType, m_aliases);
            if (has(flags, m_forbidden) || has(flags, m_onlyInCompound) || has(flags, m_noSuggest))
                continue;
            stems.emplace_back(std::move(stem), std::move(flags));
        }
        m_out.stemCount = stems.size();
        // Every stem first; then each stem's forms, as many as the limit leaves room for, shared
        // out evenly so that no part of the alphabet goes without.
        for (const auto &[stem, flags] : stems) {
            if (!has(flags, m_needAffix))
                m_out.words << stem;
        }
        const std::size_t room
            = m_limit > std::size_t(m_out.words.size()) ? m_limit - std::size_t(m_out.words.size()) : 0;
        m_perStem = stems.empty() ? 0 : room / stems.size();
        // Room for a handful of forms per stem is room for most stems' every form: the total
        // limit alone then keeps the list in bounds.
        if (m_perStem >= 6)
            m_perStem = std::max<std::size_t>(m_perStem, 64);
        for (const auto &[stem, flags] : stems)
            expandStem(stem, flags);
    }

private:
    void handle(const QStringList &fields)
    {
        const QString &keyword = fields.front();
        if (!keepsExcerptsExact(keyword))
            m_out.excerptable = false;
        if (keyword.startsWith(QLatin1String("COMPOUND")))
            m_out.compounds = true;
        if (keyword == QLatin1String("CHECKSHARPS"))
            m_out.sharpS = true;
        if (keyword == QLatin1String("ICONV") && fields.size() > 2) {
            m_out.conversions << fields[1] << fields[2];
        } else if (keyword == QLatin1String("BREAK") && fields.size() > 1) {
            m_sawBreak = true;
            bool isCount = false;
            fields[1].toInt(&isCount);
            if (!isCount)
                m_out.breaks << fields[1];
        } else if (keyword == QLatin1String("FLAG") && fields.size() > 1) {
            const QString &type = fields[1];
            m_flagType = type == QLatin1String("long")                               ? FlagType::longPair
                : type == QLatin1String("num")                                       ? FlagType::number
                : (type == QLatin1String("UTF-8") || type == QLatin1String("utf-8")) ? FlagType::utf8
                                                                                     : FlagType::singleChar;
        } else if (keyword == QLatin1String("KEY") && fields.size() > 1) {
            m_out.keyboardRows = fields[1];
        } else if (keyword == QLatin1String("REP") && fields.size() > 2) {
            m_out.replacements << QString(fields[1]).replace(QLatin1Char('_'), QLatin1Char(' '))
                               << QString(fields[2]).replace(QLatin1Char('_'), QLatin1Char(' '));
        } else if (keyword == QLatin1String("AF") && fields.size() > 1) {
            bool isCount = false;
            fields[1].toInt(&isCount);
            if (!isCount || !m_aliases.empty() || m_sawAliasCount)
                m_aliases.push_back(parseFlags(fields[1], m_flagType, {}));
            else
                m_sawAliasCount = true;
        } else if ((keyword == QLatin1String("NEEDAFFIX") || keyword == QLatin1String("PSEUDOROOT"))
                   && fields.size() > 1) {
            m_needAffix = singleFlag(fields[1]);
        } else if (keyword == QLatin1String("ONLYINCOMPOUND") && fields.size() > 1) {
            m_onlyInCompound = singleFlag(fields[1]);
        } else if (keyword == QLatin1String("FORBIDDENWORD") && fields.size() > 1) {
            m_forbidden = singleFlag(fields[1]);
        } else if (keyword == QLatin1String("NOSUGGEST") && fields.size() > 1) {
            m_noSuggest = singleFlag(fields[1]);
        } else if ((keyword == QLatin1String("PFX") || keyword == QLatin1String("SFX")) && fields.size() >= 4) {
            readAffixLine(keyword == QLatin1String("PFX"), fields);
        }
    }

    Flag singleFlag(const QString &text) const
    {
        const Flags flags = parseFlags(text, m_flagType, {});
        return flags.empty() ? 0 : flags.front();
    }

    void readAffixLine(bool prefix, const QStringList &fields)
    {
        const Flag flag = singleFlag(fields[1]);
        auto &affixClass = m_classes[flag];
        // Header: "SFX A Y 3"; rule: "SFX A strip add[/flags] condition".
        if (fields.size() == 4 && (fields[2] == QLatin1String("Y") || fields[2] == QLatin1String("N"))) {
            bool isCount = false;
            fields[3].toInt(&isCount);
            if (isCount) {
                affixClass.prefix = prefix;
                affixClass.crossProduct = fields[2] == QLatin1String("Y");
                return;
            }
        }
        if (fields.size() < 4)
            return;
        AffixRule rule;
        rule.strip = fields[2] == QLatin1String("0") ? QString() : fields[2];
        QString add = fields[3];
        if (const qsizetype slash = add.indexOf(QLatin1Char('/')); slash >= 0) {
            rule.continuation = parseFlags(QStringView(add).sliced(slash + 1), m_flagType, m_aliases);
            add.truncate(slash);
        }
        rule.add = add == QLatin1String("0") ? QString() : add;
        rule.condition = parseCondition(fields.size() > 4 ? fields[4] : QStringLiteral("."));
        m_out.affixes.push_back({prefix, rule.strip, rule.add, false});
        m_affixFlags.push_back(flag);
        m_continuations.push_back(rule.continuation);
        affixClass.prefix = prefix;
        affixClass.rules.push_back(std::move(rule));
    }

    static bool conditionHolds(const AffixRule &rule, const QString &word, bool prefix)
    {
        const auto &parts = rule.condition;
        if (qsizetype(parts.size()) > word.size())
            return false;
        const qsizetype offset = prefix ? 0 : word.size() - qsizetype(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i].matches(word[offset + qsizetype(i)]))
                return false;
        }
        if (prefix ? !word.startsWith(rule.strip) : !word.endsWith(rule.strip))
            return false;
        return word.size() > rule.strip.size() || !rule.add.isEmpty();
    }

    static QString apply(const AffixRule &rule, const QString &word, bool prefix)
    {
        return prefix ? rule.add + word.sliced(rule.strip.size())
                      : word.first(word.size() - rule.strip.size()) + rule.add;
    }

    void addForm(const QString &word)
    {
        if (m_stemForms >= m_perStem || std::size_t(m_out.words.size()) >= m_limit) {
            m_out.truncated = true;
            return;
        }
        ++m_stemForms;
        m_out.words << word;
    }

    void expandStem(const QString &stem, const Flags &flags)
    {
        m_stemForms = 0;
        // Suffixed forms, and a second suffix that a first one allows.
        QStringList suffixed; // those that may take a prefix as well
        for (const Flag flag : flags) {
            const auto found = m_classes.constFind(flag);
            if (found == m_classes.cend() || found->prefix)
                continue;
            for (const AffixRule &rule : found->rules) {
                if (!conditionHolds(rule, stem, false))
                    continue;
                const QString form = apply(rule, stem, false);
                if (!has(rule.continuation, m_needAffix))
                    addForm(form);
                if (found->crossProduct)
                    suffixed << form;
                for (const Flag second : rule.continuation) {
                    const auto next = m_classes.constFind(second);
                    if (next == m_classes.cend() || next->prefix)
                        continue;
                    for (const AffixRule &outer : next->rules) {
                        if (conditionHolds(outer, form, false))
                            addForm(apply(outer, form, false));
                    }
                }
            }
        }
        // Prefixed forms, crossed with the suffixed ones where both allow it.
        for (const Flag flag : flags) {
            const auto found = m_classes.constFind(flag);
            if (found == m_classes.cend() || !found->prefix)
                continue;
            for (const AffixRule &rule : found->rules) {
                if (conditionHolds(rule, stem, true))
                    addForm(apply(rule, stem, true));
                if (!found->crossProduct)
                    continue;
                for (const QString &form : std::as_const(suffixed)) {
                    if (conditionHolds(rule, form, true))
                        addForm(apply(rule, form, true));
                }
            }
        }
    }

    AffixWordList &m_out;
    std::size_t m_limit;
    std::size_t m_perStem = 0;
    std::size_t m_stemForms = 0;
    QString m_encoding;
    FlagType m_flagType = FlagType::singleChar;
    std::vector<Flags> m_aliases;
    bool m_sawAliasCount = false;
    Flag m_needAffix = 0;
    Flag m_onlyInCompound = 0;
    Flag m_forbidden = 0;
    Flag m_noSuggest = 0;
    QHash<Flag, AffixClass> m_classes;
    bool m_sawBreak = false;
    std::vector<Flag> m_affixFlags; // the class of each of m_out.affixes
    std::vector<Flags> m_continuations;
};

} // namespace

AffixWordList AffixWordList::read(const QString &affPath, const QString &dicPath, std::size_t limit)
{
    AffixWordList list;
    QFile aff(affPath);
    QFile dic(dicPath);
    if (!aff.open(QIODevice::ReadOnly) || !dic.open(QIODevice::ReadOnly))
        return list;
    Expander expander(list, limit);
    expander.readAff(aff.readAll());
    expander.readDic(dic.readAll());
    return list;
}
