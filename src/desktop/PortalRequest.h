#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

// One answer of the desktop portal: the Response signal of the request object a call made. It
// takes itself down once it has passed the answer on.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(uint response, const QVariantMap &results)>;

    PortalRequest(Answer answered, QObject *parent)
        : QObject(parent)
        , m_answered(std::move(answered))
    {
    }

public slots:
    void respond(uint response, const QVariantMap &results)
    {
        if (m_answered) {
            const Answer answered = std::exchange(m_answered, {});
            answered(response, results);
        }
        deleteLater();
    }

private:
    Answer m_answered;
};
