#include "lsp/OfflineCheckWorker.h"

#include <QPointer>

OfflineCheckWorker::OfflineCheckWorker(OfflineSpellChecker &checker, QObject *parent)
    : QObject(parent)
    , m_checker(checker)
{
    m_thread.setObjectName(QStringLiteral("offline check"));
    m_runner.moveToThread(&m_thread);
    m_thread.start();
}

OfflineCheckWorker::~OfflineCheckWorker()
{
    m_thread.quit();
    m_thread.wait();
}

void OfflineCheckWorker::start(ParagraphCheck::Job job, Done done)
{
    QPointer<OfflineCheckWorker> self(this);
    QMetaObject::invokeMethod(
        &m_runner,
        [this, self, job = std::move(job), done = std::move(done)]() mutable {
            ParagraphCheck::Outcome outcome = ParagraphCheck::run(m_checker, std::move(job));
            // The worker is destroyed only after this thread has stopped, so `this` is alive here.
            QMetaObject::invokeMethod(
                this,
                [self, outcome = std::move(outcome), done = std::move(done)]() mutable {
                    if (self)
                        done(std::move(outcome));
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
