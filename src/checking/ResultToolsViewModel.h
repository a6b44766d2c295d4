#pragma once

#include "platform/Presentation.h"
#include "checking/ResultToolList.h"
#include "checking/ResultToolResponseModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <QtQml/qqmlregistration.h>

class AnalyticsSink;
class Clipboard;
class NotificationCenter;
struct ResultTool;
class TextToSpeechHelper;

// State of the result screen's tools panel: the text the tools work on, the tools themselves (from
// ResultToolCatalogue, with their option lists) and the flags of the local tools. Assistant tools
// build a ResultToolResponseModel and hand it to returnResult.
//
// The panel calls tap(id) for each tap on a tile; it sends exactly one "result_tool_button_tapped"
// event and then acts. For the tools with options (Translate, Change Style, Change Tone) the tap
// only sends the event (the panel opens its option list); the chosen entry then goes to
// run(id, option), which sends no event. While isRunning is true, taps are ignored altogether.
class ResultToolsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The result screen's view model builds its tools panel.")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isRunning READ isRunning WRITE setIsRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY isSpeakingChanged)
    Q_PROPERTY(bool showCopyAlert READ showCopyAlert WRITE setShowCopyAlert NOTIFY showCopyAlertChanged)
    Q_PROPERTY(Presentation *copyAlert READ copyAlert CONSTANT)
    Q_PROPERTY(bool showExpandAlert READ showExpandAlert WRITE setShowExpandAlert NOTIFY showExpandAlertChanged)
    Q_PROPERTY(Presentation *expandAlert READ expandAlert CONSTANT)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(Presentation *shareSheet READ shareSheet CONSTANT)
    // Why the tools that ask the model cannot run now (no key, checks kept on this computer);
    // empty while they can. Copy, Share and Text-to-Speech never need it.
    Q_PROPERTY(QString modelUnavailableReason READ modelUnavailableReason NOTIFY modelUnavailableReasonChanged)
    // The tiles in panel order, with their option lists.
    Q_PROPERTY(ResultToolList *tools READ tools CONSTANT)

public:
    using ReturnResult = std::function<void(const ResultToolResponseModel &)>;

    static inline const QString tappedEvent = QStringLiteral("result_tool_button_tapped");
    static inline const QString toolParameter = QStringLiteral("tool");
    // More user-perceived characters than this and the text is not sent for expansion.
    static constexpr qsizetype expansionLimit = 1000;

    ResultToolsViewModel(bool isRunning, Clipboard &clipboard, AnalyticsSink &analytics, TextToSpeechHelper &speech,
                         NotificationCenter &notifications, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isRunning() const { return m_isRunning; }
    // For the owner, who keeps it in step with the result screen; the tools never change it.
    void setIsRunning(bool isRunning);
    bool isSpeaking() const { return m_isSpeaking; }
    bool showCopyAlert() const { return m_copyAlert.isPresented(); }
    void setShowCopyAlert(bool show) { m_copyAlert.setPresented(show); }
    Presentation *copyAlert() { return &m_copyAlert; }
    bool showExpandAlert() const { return m_expandAlert.isPresented(); }
    void setShowExpandAlert(bool show) { m_expandAlert.setPresented(show); }
    Presentation *expandAlert() { return &m_expandAlert; }
    bool showShareSheet() const { return m_shareSheet.isPresented(); }
    void setShowShareSheet(bool show) { m_shareSheet.setPresented(show); }
    Presentation *shareSheet() { return &m_shareSheet; }
    QString modelUnavailableReason() const { return m_modelUnavailableReason; }
    void setModelUnavailableReason(const QString &reason);

    ResultToolList *tools() const { return m_tools; }

    // Where requests go; without one they are dropped.
    void setReturnResult(ReturnResult returnResult);

    // A tap on the tile of the tool named `id` (a ResultToolCatalogue id): sends the event, then
    // runs a tool without options. False when the tap is ignored (while running, unknown id).
    Q_INVOKABLE bool tap(const QString &id);
    // Runs the tool with the chosen option (empty for tools without options), sending no event:
    // a local tool acts, an assistant tool builds its request. Expansion is refused with
    // showExpandAlert when the text has more than expansionLimit characters. False, doing nothing,
    // for an unknown id or an option the tool does not offer.
    Q_INVOKABLE bool run(const QString &id, const QString &option = {});

    // For the panel or the result screen going away: silences any reading.
    Q_INVOKABLE void stopSpeaking();

signals:
    void textChanged();
    void isRunningChanged();
    void isSpeakingChanged();
    void showCopyAlertChanged();
    void showExpandAlertChanged();
    void showShareSheetChanged();
    void modelUnavailableReasonChanged();

private:
    void sendRequest(const ResultTool &tool, const QString &option);
    void copyText();
    void toggleSpeech();
    void setIsSpeaking(bool speaking);

    Clipboard &m_clipboard;
    AnalyticsSink &m_analytics;
    TextToSpeechHelper &m_speech;
    ReturnResult m_returnResult;
    ResultToolList *m_tools;

    QString m_text;
    bool m_isRunning = false;
    bool m_isSpeaking = false;
    Presentation m_copyAlert;
    Presentation m_expandAlert;
    Presentation m_shareSheet;
    QString m_modelUnavailableReason;
};
