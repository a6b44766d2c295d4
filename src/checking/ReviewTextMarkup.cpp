/*
 * Turns marked ranges of a text into styled runs, and those runs into rich text or a list of maps.
 * Marks are painted onto one style per character and equal neighbours are then merged, so the runs
 * come out in text order without gaps or overlaps. The HTML step slices the text by those runs, so
 * it needs a text of the same length as the one the runs were made for. Nothing is kept between
 * calls.
 */
#include "checking/ReviewTextMarkup.h"

#include <QColor>

#include <algorithm>

namespace {

struct Style {
    ReviewTextMarkup::Foreground foreground = ReviewTextMarkup::Foreground::text;
    bool focusBackground = false;
    bool underline = false;
    bool operator==(const Style &) const = default;
};

constexpr double focusBackgroundOpacity = 0.22;

// A name missing from the map, or a value that is no colour, gives an invalid QColor and falls
// back to black.
QString cssColour(const QVariantMap &colours, const QString &name, double opacity = 1.0)
{
    QColor colour = colours.value(name).value<QColor>();
    if (!colour.isValid())
        colour = QColor(Qt::black);
    // At full opacity the colour's own alpha is dropped, because HexRgb writes only red, green and
    // blue.
    if (opacity >= 1.0)
        return colour.name(QColor::HexRgb);
    // The colour's alpha and the asked opacity multiply: an opaque colour at 0.22 gives 22%, a
    // half-transparent one 11%.
    return QStringLiteral("rgba(%1,%2,%3,%4%)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(qRound(colour.alphaF() * opacity * 100));
}

// Escapes one piece of untrusted text; line breaks become explicit breaks.
QString escaped(QStringView piece)
{
    // Escaping comes first; done later, it would also escape the break tags inserted below.
    QString html = piece.toString().toHtmlEscaped();
    // The pair goes before the single characters, or one "\r\n" would turn into two breaks.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    html.replace(QChar(0x2028), QLatin1String("<br/>"));
    html.replace(QChar(0x2029), QLatin1String("<br/>"));
    return html;
}

} // namespace

QList<ReviewTextMarkup::Run> ReviewTextMarkup::runs(qsizetype textLength, const QList<Mark> &marks)
{
    // A negative length counts as zero and yields no runs.
    QList<Style> styles(std::max<qsizetype>(textLength, 0));
    const auto paint = [&styles](const Mark &mark, auto &&change) {
        const qsizetype from = std::clamp<qsizetype>(mark.start, 0, styles.size());
        // The lower bound is the clamped start, so a reversed mark paints nothing. On 10
        // characters, a mark from 3 to 50 paints positions 3 to 9.
        const qsizetype to = std::clamp<qsizetype>(mark.end, from, styles.size());
        for (qsizetype at = from; at < to; ++at)
            change(styles[at]);
    };

    // Painted kind by kind, so where places share characters the focused issue shows whole.
    const auto paintAll = [&marks, &paint](Mark::Kind kind, auto &&change) {
        for (const Mark &mark : marks) {
            if (mark.kind == kind)
                paint(mark, change);
        }
    };
    paintAll(Mark::Kind::pending, [](Style &at) { at = Style{Foreground::wrongRed, false, true}; });
    paintAll(Mark::Kind::focused, [](Style &at) { at = Style{Foreground::text, true, false}; });
    paintAll(Mark::Kind::accepted, [](Style &at) { at.foreground = Foreground::myGreen; });

    QList<Run> result;
    // With 6 characters, a pending mark 0 to 4 and a focused mark 2 to 6 give two runs: 0 to 2 red
    // and underlined, 2 to 6 on the background.
    for (qsizetype at = 0; at < styles.size(); ++at) {
        const Style &style = styles.at(at);
        if (!result.isEmpty() && result.last().end == at) {
            Run &last = result.last();
            // Only the look is compared, since a run also carries its position.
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
    // Reached only by a value outside the enumerators.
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
            style += QStringLiteral(";background-color:")
                + cssColour(colours, QStringLiteral("sub"), focusBackgroundOpacity);
        if (run.underline)
            style += QStringLiteral(";text-decoration:underline");
        // sliced() requires the run to lie within the text.
        html += QStringLiteral("<span style=\"") + style + QStringLiteral("\">")
            + escaped(QStringView(workingText).sliced(run.start, run.end - run.start)) + QStringLiteral("</span>");
    }
    html += QStringLiteral("</span>");
    return html;
}
