#include "checking/ReviewTextMarkup.h"

#include "text/CanonicalTextSearch.h"
#include "text/SpellCheckResult.h"

#include <QColor>

namespace {

struct Style {
    ReviewTextMarkup::Foreground foreground = ReviewTextMarkup::Foreground::text;
    bool focusBackground = false;
    bool underline = false;
    bool operator==(const Style &) const = default;
};

constexpr double focusBackgroundOpacity = 0.22;

QString cssColour(const QVariantMap &colours, const QString &name, double opacity = 1.0)
{
    QColor colour = colours.value(name).value<QColor>();
    if (!colour.isValid())
        colour = QColor(Qt::black);
    if (opacity >= 1.0)
        return colour.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4%)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(qRound(colour.alphaF() * opacity * 100));
}

// Escapes one piece of untrusted text; line breaks become explicit breaks.
QString escaped(QStringView piece)
{
    QString html = piece.toString().toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    html.replace(QChar(0x2028), QLatin1String("<br/>"));
    html.replace(QChar(0x2029), QLatin1String("<br/>"));
    return html;
}

} // namespace

QList<ReviewTextMarkup::Run> ReviewTextMarkup::runs(const QString &workingText, const QList<SpellIssue> &issues,
                                                     const QSet<QString> &resolved, const QSet<QString> &accepted,
                                                     const std::optional<QString> &focusedId)
{
    QList<Style> styles(workingText.size());
    const CanonicalTextSearch search(workingText);

    for (const SpellIssue &issue : issues) {
        const QString id = issue.id();
        if (resolved.contains(id))
            continue;
        const auto range = search.find(issue.original, issue.occurrence);
        if (!range)
            continue;
        const bool focused = focusedId && *focusedId == id;
        const Style style = focused ? Style{Foreground::text, true, false} : Style{Foreground::wrongRed, false, true};
        for (qsizetype at = range->first; at < range->second; ++at)
            styles[at] = style;
    }

    for (const SpellIssue &issue : issues) {
        if (!accepted.contains(issue.id()))
            continue;
        const auto range = search.find(issue.replacement, 1); // nothing for an empty replacement
        if (!range)
            continue;
        for (qsizetype at = range->first; at < range->second; ++at)
            styles[at].foreground = Foreground::myGreen;
    }

    QList<Run> result;
    for (qsizetype at = 0; at < styles.size(); ++at) {
        const Style &style = styles.at(at);
        if (!result.isEmpty() && result.last().end == at) {
            Run &last = result.last();
            if (Style{last.foreground, last.focusBackground, last.underline} == style) {
                last.end = at + 1;
                continue;
            }
        }
        result.append(Run{at, at + 1, style.foreground, style.focusBackground, style.underline});
    }
    return result;
}

QString ReviewTextMarkup::foregroundName(Foreground foreground)
{
    switch (foreground) {
    case Foreground::text:
        return QStringLiteral("text");
    case Foreground::wrongRed:
        return QStringLiteral("wrongRed");
    case Foreground::myGreen:
        return QStringLiteral("myGreen");
    }
    return QStringLiteral("text");
}

QVariantList ReviewTextMarkup::toVariantList(const QList<Run> &runs)
{
    QVariantList list;
    list.reserve(runs.size());
    for (const Run &run : runs) {
        list.append(QVariantMap{
            {QStringLiteral("start"), run.start},
            {QStringLiteral("end"), run.end},
            {QStringLiteral("foreground"), foregroundName(run.foreground)},
            {QStringLiteral("focusBackground"), run.focusBackground},
            {QStringLiteral("underline"), run.underline},
        });
    }
    return list;
}

QString ReviewTextMarkup::toHtml(const QString &workingText, const QList<Run> &runs, const QVariantMap &colours)
{
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const Run &run : runs) {
        QString style = QStringLiteral("color:") + cssColour(colours, foregroundName(run.foreground));
        if (run.focusBackground)
            style += QStringLiteral(";background-color:") + cssColour(colours, QStringLiteral("sub"), focusBackgroundOpacity);
        if (run.underline)
            style += QStringLiteral(";text-decoration:underline");
        html += QStringLiteral("<span style=\"") + style + QStringLiteral("\">") +
                escaped(QStringView(workingText).sliced(run.start, run.end - run.start)) + QStringLiteral("</span>");
    }
    html += QStringLiteral("</span>");
    return html;
}
