#include "TamoSettingsViewModel.h"

#include "TamoKitConfiguration.h"

#include <QVariantMap>

TamoSettingsViewModel::TamoSettingsViewModel(QObject *parent)
    : QObject(parent)
{
    // A view sets the host's identifier when it is complete, after its bindings read the rows.
    connect(&TamoKitConfiguration::shared(), &TamoKitConfiguration::changed, this, &TamoSettingsViewModel::hostChanged);
}

void TamoSettingsViewModel::setShowShare(bool show)
{
    if (show == m_showShare)
        return;
    m_showShare = show;
    emit showShareChanged();
}

void TamoSettingsViewModel::setShowEmail(bool show)
{
    if (show == m_showEmail)
        return;
    m_showEmail = show;
    // Each presentation is a new composer.
    if (show)
        setMailProblem({});
    emit showEmailChanged();
}

QVariantList TamoSettingsViewModel::items() const
{
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    const bool available[] = {configuration.hostStorePage(true).isValid(), configuration.hostStorePage().isValid(),
                              !configuration.developerPageURL.isEmpty(), !configuration.supportMailAddress.isEmpty()};
    const char *symbols[] = {"star", "square.and.arrow.up", "square.grid.2x2", "ellipsis.message"};
    const char *titles[] = {QT_TRANSLATE_NOOP("TamoSettingsView", "Rate Application"),
                            QT_TRANSLATE_NOOP("TamoSettingsView", "Share Application"),
                            QT_TRANSLATE_NOOP("TamoSettingsView", "More Applications"),
                            QT_TRANSLATE_NOOP("TamoSettingsView", "Feedback")};
    QVariantList rows;
    for (int i = 0; i < 4; ++i) {
        if (available[i])
            rows.append(QVariantMap{{QStringLiteral("tag"), i + 1},
                                    {QStringLiteral("img"), QString::fromLatin1(symbols[i])},
                                    {QStringLiteral("title"), QString::fromLatin1(titles[i])}});
    }
    return rows;
}

QString TamoSettingsViewModel::mailSubject() const
{
    return QStringLiteral("App Feedback ") + TamoKitConfiguration::shared().hostName();
}

QString TamoSettingsViewModel::mailRecipient() const
{
    return TamoKitConfiguration::shared().supportMailAddress;
}

QUrl TamoSettingsViewModel::hostStorePage() const
{
    return TamoKitConfiguration::shared().hostStorePage();
}

void TamoSettingsViewModel::itemTapped(int tag)
{
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    switch (tag) {
    case 1:
        if (const QUrl url = configuration.hostStorePage(true); url.isValid() && configuration.openURL)
            configuration.openURL(url);
        break;
    case 2:
        if (hostStorePage().isValid())
            setShowShare(true);
        break;
    case 3: {
        const QUrl url(configuration.developerPageURL, QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && configuration.openURL)
            configuration.openURL(url);
        break;
    }
    case 4:
        if (!mailRecipient().isEmpty())
            setShowEmail(true);
        break;
    default:
        break;
    }
}

bool TamoSettingsViewModel::sendMail(const QString &body)
{
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(mailRecipient(), "@")
        + "?subject=" + QUrl::toPercentEncoding(mailSubject());
    if (!body.isEmpty())
        link += "&body=" + QUrl::toPercentEncoding(body);
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    const bool handedOver = configuration.openURL && configuration.openURL(QUrl::fromEncoded(link, QUrl::StrictMode));
    if (!handedOver) {
        setMailProblem(tr("No mail program on this computer took the message. Copy it and send it to %1 yourself.")
                           .arg(mailRecipient()));
        return false;
    }
    setMailResult(MailResult::Sent);
    return true;
}

void TamoSettingsViewModel::copyMail(const QString &body)
{
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    if (configuration.copyText)
        configuration.copyText(body);
}

void TamoSettingsViewModel::cancelMail()
{
    setMailResult(m_mailProblem.isEmpty() ? MailResult::Cancelled : MailResult::Failed);
}

void TamoSettingsViewModel::setMailProblem(const QString &problem)
{
    if (problem == m_mailProblem)
        return;
    m_mailProblem = problem;
    emit mailProblemChanged();
}

void TamoSettingsViewModel::setMailResult(MailResult result)
{
    m_mailResult = result;
    emit mailResultChanged();
}
