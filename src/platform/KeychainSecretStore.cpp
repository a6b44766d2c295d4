#include "platform/KeychainSecretStore.h"

#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

SecretStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Status::ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::notFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::CouldNotDeleteEntry:
        return SecretStore::Status::failed;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        // Without a session bus or a secret service, libsecret reports a generic error.
        return SecretStore::Status::unavailable;
    }
    return SecretStore::Status::failed;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &serviceName, std::chrono::milliseconds answerTimeout,
                                         QObject *parent)
    : QObject(parent)
    , m_serviceName(serviceName)
    , m_answerTimeout(answerTimeout)
{
}

template <typename Job> void KeychainSecretStore::run(Job *job, Done done)
{
    // Whichever comes first, the store's answer or the time limit, answers the caller.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, done = std::move(done)](const Result &result) {
        if (*answered)
            return;
        *answered = true;
        if (done)
            done(result);
    };
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [answer](QKeychain::Job *finished) {
        Result result;
        result.status = statusOf(finished->error());
        if (result.status != Status::ok)
            result.problem = finished->errorString();
        else if (auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
            result.secret = reading->textData();
        answer(result);
    });
    QTimer::singleShot(m_answerTimeout, this, [answer] {
        answer(Result{Status::unavailable, {}, QStringLiteral("the secret store did not answer in time")});
    });
    job->start();
}

void KeychainSecretStore::read(const QString &name, Done done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_serviceName);
    job->setKey(name);
    run(job, std::move(done));
}

void KeychainSecretStore::write(const QString &name, const QString &secret, Done done)
{
    auto *job = new QKeychain::WritePasswordJob(m_serviceName);
    job->setKey(name);
    job->setTextData(secret);
    run(job, std::move(done));
}

void KeychainSecretStore::remove(const QString &name, Done done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_serviceName);
    job->setKey(name);
    run(job, [done = std::move(done)](const Result &result) {
        // Removing what is not there leaves the store as asked.
        if (done)
            done(result.status == Status::notFound ? Result{Status::ok, {}, {}} : result);
    });
}
