#pragma once

#include "platform/SecretStore.h"

#include <QObject>

// Secrets as files in one folder, readable and writable by the user only (folder 0700, files
// 0600). Used only where the user chose it because no secret store answered.
class PrivateFileSecretStore : public QObject, public SecretStore {
    Q_OBJECT
public:
    explicit PrivateFileSecretStore(const QString &folder, QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/Quelmark
    static QString defaultFolder();

    QString filePath(const QString &name) const;

    void read(const QString &name, Done done) override;
    void write(const QString &name, const QString &secret, Done done) override;
    void remove(const QString &name, Done done) override;

private:
    void answerLater(Done done, const Result &result);

    const QString m_folder;
};
