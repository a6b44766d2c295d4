#pragma once

#include <QString>

#include <functional>

// A place for secrets (the API key) under a name. Every operation answers once, later, on the
// calling thread. No answer carries the secret except a successful read.
class SecretStore {
public:
    enum class Status {
        ok,
        notFound, // nothing stored under the name (a removal of nothing is ok)
        unavailable, // no store answered: no desktop session, no secret service, no time to answer
        failed, // the store answered but refused or failed
    };
    struct Result {
        Status status = Status::failed;
        QString secret; // only for a successful read
        QString problem; // the store's own words, for the log; never the secret
    };
    using Done = std::function<void(const Result &)>;

    virtual ~SecretStore() = default;

    virtual void read(const QString &name, Done done) = 0;
    virtual void write(const QString &name, const QString &secret, Done done) = 0;
    virtual void remove(const QString &name, Done done) = 0;
};
