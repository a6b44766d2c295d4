#pragma once

#include "text/SpellCheckResult.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CoreComposition;
class FailureNotice;
class MainViewModel;
class ResultViewModel;
struct ResultTool;

// One request an editor makes of the model, through the same view models the window uses, so that
// it is recorded in the history as the window records it: a check becomes a new entry with its
// check step; a tool becomes a new entry of the text with the tool's step. Ends with exactly one
// of checked, answered, failed or cancelled.
class ModelRun : public QObject {
    Q_OBJECT
public:
    explicit ModelRun(CoreComposition &core, QObject *parent = nullptr);
    ~ModelRun() override;

    void check(const QString &text);
    // `option` is one of the tool's options, or empty for a tool that takes none.
    void runTool(const QString &text, const ResultTool &tool, const QString &option);
    void cancel();

signals:
    // The issues of the checked text, in answer order.
    void checked(const QList<SpellIssue> &issues);
    // The tool's answer, as its step holds it.
    void answered(const QString &text);
    // In the app's words.
    void failed(const QString &message);
    void cancelled();

private:
    void failOrCancel(const QString &message);
    static QString withWayOn(const FailureNotice &failure);

    CoreComposition &m_core;
    std::unique_ptr<MainViewModel> m_check;
    std::unique_ptr<ResultViewModel> m_tool;
    bool m_cancelled = false;
};
