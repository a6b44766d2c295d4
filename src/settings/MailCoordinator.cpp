#include "settings/MailCoordinator.h"

#include <QCoreApplication>

MailCoordinator::MailCoordinator(const QString &recipient, const QString &subject, UrlOpener openURL, QObject *parent)
    : QObject(parent), m_recipient(recipient), m_subject(subject), m_openURL(std::move(openURL))
{
}

QUrl MailCoordinator::mailUrl(const QString &recipient, const QString &subject, const QString &body)
{
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(recipient, "@") + "?subject=" + QUrl::toPercentEncoding(subject);
    if (!body.isEmpty())
        link += "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

void MailCoordinator::send(const QString &body)
{
    if (m_finished)
        return;
    if (m_recipient.isEmpty() || !m_openURL || !m_openURL(mailUrl(m_recipient, m_subject, body)))
        return finish(Outcome::Failed, QCoreApplication::translate("MailCoordinator", "No mail program took the message."));
    finish(Outcome::Sent);
}

void MailCoordinator::cancel()
{
    finish(Outcome::Cancelled);
}

void MailCoordinator::finish(Outcome outcome, const QString &error)
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished(outcome, error);
}
