#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <QtQml/qqmlregistration.h>

// The feedback message's way out: our small composer shows it, and this hands it to the desktop's
// mail client as a mailto: link. One outcome per composer, reported once through `finished`.
//
// When no mail client takes the message the composer stays open with what the user typed:
// `problem` says why in plain words, and the user can send again, copy the message to the
// clipboard, or close the composer.
class MailCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings view model makes the feedback composer.")
    Q_PROPERTY(QString recipient READ recipient CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    enum class Outcome { None, Cancelled, Saved, Sent, Failed };
    Q_ENUM(Outcome)
    using UrlOpener = std::function<bool(const QUrl &)>;
    using TextCopier = std::function<void(const QString &)>;

    MailCoordinator(const QString &recipient, const QString &subject, UrlOpener openURL, TextCopier copyText = {},
                    QObject *parent = nullptr);

    QString recipient() const { return m_recipient; }
    QString subject() const { return m_subject; }
    // Why the last Send did not leave; empty until one did not.
    QString problem() const { return m_problem; }

    // mailto:<recipient>?subject=...&body=..., every reserved character percent-encoded.
    static QUrl mailUrl(const QString &recipient, const QString &subject, const QString &body);

    // Hands the message to the mail client. True when one took it: the composer is done (sent).
    // False when none did: nothing is finished, and `problem` says why.
    Q_INVOKABLE bool send(const QString &body);
    // Puts the message's text on the clipboard, for the user to send some other way.
    Q_INVOKABLE void copy(const QString &body);
    // The composer closes without sending: cancelled, or failed (with the problem) when the last
    // Send found no mail program.
    Q_INVOKABLE void cancel();

signals:
    // `error` is set only for failed.
    void finished(MailCoordinator::Outcome outcome, const QString &error);
    void problemChanged();

private:
    void finish(Outcome outcome, const QString &error = {});

    const QString m_recipient;
    const QString m_subject;
    UrlOpener m_openURL;
    TextCopier m_copyText;
    QString m_problem;
    bool m_finished = false;
};
