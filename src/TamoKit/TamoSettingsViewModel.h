#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The kit's settings view model: the same four rows and presentation flags as the app's own, on
// the kit-wide configuration, with system symbols for the rows, and the kit's feedback mail
// ("App Feedback " followed by the host's name).
class TamoSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showShare READ showShare WRITE setShowShare NOTIFY showShareChanged)
    Q_PROPERTY(bool showEmail READ showEmail WRITE setShowEmail NOTIFY showEmailChanged)
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(MailResult mailResult READ mailResult NOTIFY mailResultChanged)
    Q_PROPERTY(QString mailSubject READ mailSubject CONSTANT)
    Q_PROPERTY(QString mailRecipient READ mailRecipient CONSTANT)
    Q_PROPERTY(QUrl hostStorePage READ hostStorePage CONSTANT)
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
    QString mailSubject() const;
    QString mailRecipient() const;
    QUrl hostStorePage() const;

    Q_INVOKABLE void itemTapped(int tag);
    // The kit's MailView finishing: hands the message to the mail program, or records a cancel.
    Q_INVOKABLE void sendMail(const QString &body);
    Q_INVOKABLE void cancelMail();

signals:
    void showShareChanged();
    void showEmailChanged();
    void mailResultChanged();

private:
    void setMailResult(MailResult result);

    bool m_showShare = false;
    bool m_showEmail = false;
    MailResult m_mailResult = MailResult::None;
};
