#pragma once

#include "platform/SecretStore.h"

#include <QObject>

#include <chrono>

// The desktop's secret store (the Secret Service over D-Bus) through QtKeychain. Never falls back
// to a plain file on its own; a store that does not answer within `answerTimeout` counts as
// unavailable (a late answer is ignored).
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultAnswerTimeout{15000};

    explicit KeychainSecretStore(const QString &serviceName,
                                 std::chrono::milliseconds answerTimeout = defaultAnswerTimeout,
                                 QObject *parent = nullptr);

    void read(const QString &name, Done done) override;
    void write(const QString &name, const QString &secret, Done done) override;
    void remove(const QString &name, Done done) override;

private:
    template <typename Job> void run(Job *job, Done done);

    const QString m_serviceName;
    const std::chrono::milliseconds m_answerTimeout;
};
