#include "offline/rules/TurkishParticleRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>

#include <array>

namespace {

enum class Particle { question, conjunction };

struct Ending {
    const char16_t *text;
    Particle particle;
};

// The question particle with the endings it carries, longest first so that "musunuz" is tried
// before "musun"; then the conjunction.
constexpr auto endings = std::to_array<Ending>({
    {u"mısınız", Particle::question},  {u"misiniz", Particle::question},  {u"musunuz", Particle::question},
    {u"müsünüz", Particle::question},  {u"mıydınız", Particle::question}, {u"miydiniz", Particle::question},
    {u"muydunuz", Particle::question}, {u"müydünüz", Particle::question}, {u"mıymış", Particle::question},
    {u"miymiş", Particle::question},   {u"muymuş", Particle::question},   {u"müymüş", Particle::question},
    {u"mıydım", Particle::question},   {u"miydim", Particle::question},   {u"muydum", Particle::question},
    {u"müydüm", Particle::question},   {u"mıydın", Particle::question},   {u"miydin", Particle::question},
    {u"muydun", Particle::question},   {u"müydün", Particle::question},   {u"mıyım", Particle::question},
    {u"miyim", Particle::question},    {u"muyum", Particle::question},    {u"müyüm", Particle::question},
    {u"mıyız", Particle::question},    {u"miyiz", Particle::question},    {u"muyuz", Particle::question},
    {u"müyüz", Particle::question},    {u"mısın", Particle::question},    {u"misin", Particle::question},
    {u"musun", Particle::question},    {u"müsün", Particle::question},    {u"mıdır", Particle::question},
    {u"midir", Particle::question},    {u"mudur", Particle::question},    {u"müdür", Particle::question},
    {u"mıydı", Particle::question},    {u"miydi", Particle::question},    {u"muydu", Particle::question},
    {u"müydü", Particle::question},    {u"mı", Particle::question},       {u"mi", Particle::question},
    {u"mu", Particle::question},       {u"mü", Particle::question},       {u"de", Particle::conjunction},
    {u"da", Particle::conjunction},
});

bool isVowel(QChar c)
{
    static const QString vowels = QStringLiteral("aeıioöuüâîû");
    return vowels.contains(c.toLower());
}

QChar lastVowel(QStringView word)
{
    for (qsizetype at = word.size() - 1; at >= 0; --at) {
        if (isVowel(word[at]))
            return word[at].toLower();
    }
    return {};
}

QChar firstVowel(QStringView word)
{
    for (const QChar c : word) {
        if (isVowel(c))
            return c;
    }
    return {};
}

// Vowel harmony: "mı" after a, ı; "mi" after e, i; "mu" after o, u; "mü" after ö, ü; "da" after
// back vowels, "de" after front ones.
bool agrees(QChar stemVowel, QChar particleVowel, Particle particle)
{
    static const QString back = QStringLiteral("aıouâû");
    const bool stemBack = back.contains(stemVowel);
    if (particle == Particle::conjunction)
        return stemBack == (particleVowel == QLatin1Char('a'));
    const QString wanted = stemVowel == QLatin1Char('a') || stemVowel == QChar(u'ı') || stemVowel == QChar(u'â')
        ? QStringLiteral("ı")
        : stemVowel == QLatin1Char('e') || stemVowel == QLatin1Char('i') || stemVowel == QChar(u'î')
        ? QStringLiteral("i")
        : stemVowel == QLatin1Char('o') || stemVowel == QLatin1Char('u') || stemVowel == QChar(u'û')
        ? QStringLiteral("u")
        : QStringLiteral("ü");
    return particleVowel == wanted.front();
}

bool endsVoiceless(QStringView stem)
{
    static const QString voiceless = QStringLiteral("fstkçşhp");
    return voiceless.contains(stem.back().toLower());
}

} // namespace

QList<TextFinding> TurkishParticleRule::check(QStringView text, const IsWord &isWord)
{
    QList<TextFinding> findings;
    for (const RuleText::Word &word : RuleText::words(text)) {
        const QStringView written = word.in(text);
        if (written.size() < 4 || !written.front().isLower() || !RuleText::isLowerCaseWord(written))
            continue;
        const QString whole = written.toString();
        bool checkedWhole = false;
        for (const Ending &ending : endings) {
            const QStringView particle(ending.text);
            if (!written.endsWith(particle) || written.size() - particle.size() < 2)
                continue;
            const QStringView stem = written.chopped(particle.size());
            if (!agrees(lastVowel(stem), firstVowel(particle), ending.particle))
                continue;
            if (ending.particle == Particle::conjunction && endsVoiceless(stem))
                continue;
            if (!checkedWhole) {
                if (isWord(whole))
                    break;
                checkedWhole = true;
            }
            if (!isWord(stem.toString()) || !isWord(particle.toString()))
                continue;
            const QString explanation = ending.particle == Particle::question
                ? QCoreApplication::translate("OfflineRules",
                                              "The question particle “%1” is written apart from the word before it.")
                : QCoreApplication::translate("OfflineRules",
                                              "The conjunction “%1” is written apart from the word before it.");
            TextFinding finding{word.start, word.end, stem.toString() + QLatin1Char(' ') + particle.toString(),
                                SpellIssue::Kind::spelling, explanation.arg(particle)};
            finding.overridesSpelling = true;
            findings.append(finding);
            break;
        }
    }
    return findings;
}
