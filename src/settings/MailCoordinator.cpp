/*
 * Turns a message into a mailto: URL, offers it to the opener and tracks how the composer ends. A
 * failed send stores the problem and leaves the object open for another try. A successful send or
 * a cancel goes through finish, which emits finished at most once. Whatever an earlier send left
 * in m_problem decides whether cancel reports Cancelled or Failed.
 */
#include "settings/MailCoordinator.h"

#include <QCoreApplication>

MailCoordinator::MailCoordinator(const QString &recipient, const QString &subject, UrlOpener openURL,
                                 TextCopier copyText, QObject *parent)
    : QObject(parent)
    , m_recipient(recipient)
    , m_subject(subject)
    , m_openURL(std::move(openURL))
    , m_copyText(std::move(copyText))
{
}

QUrl MailCoordinator::mailUrl(const QString &recipient, const QString &subject, const QString &body)
{
    // Escaping each part keeps its reserved characters from splitting the link: the subject "a&b"
    // becomes "a%26b" and starts no new field.
    QByteArray link
        = "mailto:" + QUrl::toPercentEncoding(recipient, "@") + "?subject=" + QUrl::toPercentEncoding(subject);
    if (!body.isEmpty())
        link += "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool MailCoordinator::send(const QString &body)
{
    if (m_finished)
        return false;
    if (m_recipient.isEmpty() || !m_openURL || !m_openURL(mailUrl(m_recipient, m_subject, body))) {
        const QString problem = QCoreApplication::translate(
                                    "MailCoordinator",
                                    "No mail program on this computer took the message. Copy it and send it to %1 "
                                    "yourself.")
                                    .arg(m_recipient);
        if (problem != m_problem) {
            m_problem = problem;
            emit problemChanged();
        }
        return false;
    }
    finish(Outcome::Sent);
    return true;
}

void MailCoordinator::copy(const QString &body)
{
    if (m_copyText)
        m_copyText(body);
}

void MailCoordinator::cancel()
{
    if (m_problem.isEmpty())
        finish(Outcome::Cancelled);
    else
        finish(Outcome::Failed, m_problem);
}

void MailCoordinator::finish(Outcome outcome, const QString &error)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls send or cancel again finds the composer already
    // closed.
    m_finished = true;
    emit finished(outcome, error);
}
