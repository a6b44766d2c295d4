#include "settings/AboutViewModel.h"

#include "QuelmarkBuildInfo.h"
#include "settings/StoreLinks.h"
#include "settings/ThirdPartyCredits.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The licence file is wrapped at 70-odd columns for a terminal. For a window of any width its prose
// paragraphs become one line each, to be wrapped by the view; a paragraph whose every line is
// indented (the title, the sample notices) keeps its lines. Nothing is added or left out.
QString reflowed(const QString &text)
{
    static const QRegularExpression blankLines(QStringLiteral("\\n(?:[ \\t]*\\n)+"));
    QStringList paragraphs;
    for (const QString &paragraph : text.split(blankLines, Qt::SkipEmptyParts)) {
        if (paragraph.trimmed().isEmpty())
            continue;
        QStringList lines = paragraph.split(u'\n');
        const bool indented = std::all_of(lines.begin(), lines.end(),
                                          [](const QString &line) { return line.startsWith(QLatin1String("    ")); });
        for (QString &line : lines)
            line = line.trimmed();
        paragraphs.append(lines.join(indented ? u'\n' : u' '));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

AboutViewModel::AboutViewModel(UrlOpener openURL, QObject *parent)
    : QObject(parent)
    , m_openURL(std::move(openURL))
{
}

QString AboutViewModel::version()
{
    return QString::fromLatin1(QuelmarkBuildInfo::version);
}

QString AboutViewModel::license()
{
    return QString::fromLatin1(QuelmarkBuildInfo::license);
}

QUrl AboutViewModel::homepage()
{
    return QUrl(QString::fromLatin1(QuelmarkBuildInfo::homepageUrl));
}

QVariantList AboutViewModel::credits()
{
    QVariantList rows;
    for (const ThirdPartyCredit &credit : ThirdPartyCredits::all())
        rows.append(QVariantMap{{QStringLiteral("name"), credit.name},
                                {QStringLiteral("role"), QString::fromLatin1(credit.role)},
                                {QStringLiteral("holders"), credit.holders.join(QStringLiteral(", "))},
                                {QStringLiteral("license"), credit.license},
                                {QStringLiteral("address"), credit.address}});
    return rows;
}

QString AboutViewModel::licenseText()
{
    static const QString text = [] {
        QFile file(QStringLiteral(":/about/LICENSE"));
        return file.open(QIODevice::ReadOnly) ? reflowed(QString::fromUtf8(file.readAll())) : QString();
    }();
    return text;
}

bool AboutViewModel::openAddress(const QUrl &address)
{
    if (!StoreLinks::isWebPage(address))
        return false;
    const bool opened = m_openURL && m_openURL(address);
    const QString failed = opened ? QString() : address.toString();
    if (failed != m_openFailedAddress) {
        m_openFailedAddress = failed;
        emit openFailedAddressChanged();
    }
    return opened;
}
