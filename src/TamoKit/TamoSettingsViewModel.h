#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The kit's settings view model: the same four rows and presentation flags as the app's own, on
// the kit-wide configuration, with system symbols for the rows, and the kit's feedback mail
// ("App Feedback " followed by the host's name). What depends on the host's identifier and name
// follows them whenever the host sets them, also after the view model was made.
class TamoSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showShare READ showShare WRITE setShowShare NOTIFY showShareChanged)
    Q_PROPERTY(bool showEmail READ showEmail WRITE setShowEmail NOTIFY showEmailChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY hostChanged)
    Q_PROPERTY(MailResult mailResult READ mailResult NOTIFY mailResultChanged)
    Q_PROPERTY(QString mailProblem READ mailProblem NOTIFY mailProblemChanged)
    Q_PROPERTY(QString mailSubject READ mailSubject NOTIFY hostChanged)
    Q_PROPERTY(QString mailRecipient READ mailRecipient CONSTANT)
    Q_PROPERTY(QUrl hostStorePage READ hostStorePage NOTIFY hostChanged)
public:
    enum class MailResult { None, Cancelled, Saved, Sent, Failed };
    Q_ENUM(MailResult)

    explicit TamoSettingsViewModel(QObject *parent = nullptr);

    bool showShare() const { return m_showShare; }
    void setShowShare(bool show);
    bool showEmail() const { return m_showEmail; }
    void setShowEmail(bool show);
    QVariantList items() const;
    MailResult mailResult() const { return m_mailResult; }
    // Why the last Send did not leave; empty while the composer has not failed to send.
    QString mailProblem() const { return m_mailProblem; }
    QString mailSubject() const;
    QString mailRecipient() const;
    QUrl hostStorePage() const;

    Q_INVOKABLE void itemTapped(int tag);
    // The kit's MailView: hands the message to the mail program. True when one took it (sent);
    // false when none did: the composer stays open and mailProblem says why.
    Q_INVOKABLE bool sendMail(const QString &body);
    // Puts the message's text on the clipboard, for the user to send some other way.
    Q_INVOKABLE void copyMail(const QString &body);
    // The composer closes without sending: cancelled, or failed after a Send that found no mail program.
    Q_INVOKABLE void cancelMail();

signals:
    void showShareChanged();
    void showEmailChanged();
    void mailResultChanged();
    void mailProblemChanged();
    // The host's identifier or name changed: the rows, the subject and the store page follow.
    void hostChanged();

private:
    void setMailResult(MailResult result);
    void setMailProblem(const QString &problem);

    bool m_showShare = false;
    bool m_showEmail = false;
    MailResult m_mailResult = MailResult::None;
    QString m_mailProblem;
};
