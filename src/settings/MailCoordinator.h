#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// The feedback message's way out: our small composer shows it, and this hands it to the desktop's
// mail client as a mailto: link. One outcome per composer, reported once through `finished`.
class MailCoordinator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString recipient READ recipient CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
public:
    enum class Outcome { None, Cancelled, Saved, Sent, Failed };
    Q_ENUM(Outcome)
    using UrlOpener = std::function<bool(const QUrl &)>;

    MailCoordinator(const QString &recipient, const QString &subject, UrlOpener openURL, QObject *parent = nullptr);

    QString recipient() const { return m_recipient; }
    QString subject() const { return m_subject; }

    // mailto:<recipient>?subject=...&body=..., every reserved character percent-encoded.
    static QUrl mailUrl(const QString &recipient, const QString &subject, const QString &body);

    // Hands the message to the mail client: sent when one took it, failed otherwise.
    Q_INVOKABLE void send(const QString &body);
    Q_INVOKABLE void cancel();

signals:
    // `error` is set only for failed.
    void finished(MailCoordinator::Outcome outcome, const QString &error);

private:
    void finish(Outcome outcome, const QString &error = {});

    const QString m_recipient;
    const QString m_subject;
    UrlOpener m_openURL;
    bool m_finished = false;
};
