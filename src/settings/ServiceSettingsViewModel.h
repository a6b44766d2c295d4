#pragma once

#include "assistant/OpenAIServiceProtocol.h"
#include "platform/RunningRequest.h"
#include "settings/ServiceSettings.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <memory>
#include <QtQml/qqmlregistration.h>

// The service section of the settings screen: the key (save, remove, test), the service address
// and the model. Every outcome is reported in `status` as plain words with a way on.
class ServiceSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each settings screen has its view model made for it.")
    Q_PROPERTY(QString keyState READ keyState NOTIFY stateChanged)
    Q_PROPERTY(bool hasSavedKey READ hasSavedKey NOTIFY stateChanged)
    Q_PROPERTY(QString serviceAddress READ serviceAddress NOTIFY stateChanged)
    Q_PROPERTY(QString model READ model NOTIFY stateChanged)
    Q_PROPERTY(QString defaultAddress READ defaultAddress CONSTANT)
    Q_PROPERTY(QString defaultModel READ defaultModel CONSTANT)
    Q_PROPERTY(QString environmentNote READ environmentNote NOTIFY stateChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(StatusKind statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(bool offersPrivateFile READ offersPrivateFile NOTIFY statusChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY statusChanged)
public:
    enum class StatusKind { None, Working, Success, Problem };
    Q_ENUM(StatusKind)

    explicit ServiceSettingsViewModel(ServiceSettings &settings, QObject *parent = nullptr);
    ~ServiceSettingsViewModel() override;

    QString keyState() const;
    bool hasSavedKey() const { return m_settings.hasSavedKey(); }
    QString serviceAddress() const;
    QString model() const;
    QString defaultAddress() const;
    QString defaultModel() const;
    QString environmentNote() const;
    QString status() const { return m_status; }
    StatusKind statusKind() const { return m_statusKind; }
    bool offersPrivateFile() const { return !m_keyAwaitingFile.isEmpty(); }
    bool isBusy() const { return m_statusKind == StatusKind::Working; }

    // Saves the typed key in the secret store; where none answers, offers the private file.
    Q_INVOKABLE void saveKey(const QString &text);
    // The user's explicit choice after the offer: keep the key in a file only they can read.
    Q_INVOKABLE void keepKeyInPrivateFile();
    Q_INVOKABLE void declinePrivateFile();
    Q_INVOKABLE void removeKey();
    // Sends one small request through the service with the typed key, or with the key in effect
    // when nothing is typed, and says how it went.
    Q_INVOKABLE void test(const QString &typedKey = {});
    // Empty texts go back to the value of Info.json or the default.
    Q_INVOKABLE bool saveServiceAddress(const QString &text);
    Q_INVOKABLE bool saveModel(const QString &text);

    // The words for a failed test.
    static QString testFailureText(const ServiceFailure &failure);

signals:
    void stateChanged();
    void statusChanged();
    // The key was saved: the field can be cleared.
    void keySaved();

private:
    void setStatus(StatusKind kind, const QString &text);
    void reportSaved(const SecretStore::Result &result, bool inPrivateFile);
    // Starts an action whose answer the status line waits for, and gives the callback for that
    // answer: it runs `report` unless a newer action took its place or the screen is gone.
    template <typename Report> auto startAction(Report report);

    ServiceSettings &m_settings;
    QNetworkAccessManager m_session;
    std::unique_ptr<OpenAIService> m_testService;
    QString m_status;
    StatusKind m_statusKind = StatusKind::None;
    QString m_keyAwaitingFile;
    // Last, so that it is the first to go: an answer arriving while the rest is destroyed is dropped.
    RunningRequest m_action;
};
