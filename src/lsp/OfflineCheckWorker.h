#pragma once

#include "lsp/ParagraphCheck.h"

#include <QObject>
#include <QThread>

#include <functional>

// Runs offline checks of documents on a thread of their own, one after another, so that a long
// document never holds up the editor's other requests. Outcomes come back on the caller's thread.
class OfflineCheckWorker : public QObject {
    Q_OBJECT
public:
    explicit OfflineCheckWorker(OfflineSpellChecker &checker, QObject *parent = nullptr);
    ~OfflineCheckWorker() override;

    using Done = std::function<void(ParagraphCheck::Outcome)>;
    // `done` runs on this object's thread once the job ran, unless this object is gone by then.
    void start(ParagraphCheck::Job job, Done done);

private:
    OfflineSpellChecker &m_checker;
    QThread m_thread;
    QObject m_runner; // lives on m_thread
};
