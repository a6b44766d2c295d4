#pragma once

#include "checking/ResultToolResponseModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AnalyticsSink;
class Clipboard;
class NotificationCenter;
class TextToSpeechHelper;

// State of the result screen's tools panel: the text the tools work on, the option lists, and
// the flags of the local tools. Assistant tools build a ResultToolResponseModel and hand it to
// returnResult.
//
// The panel calls one *Tapped() entry point per tap on a tile; each sends exactly one
// "result_tool_button_tapped" event and then acts. For Translate, Change Style and Change Tone
// the tap only sends the event (the panel opens its option list); the chosen entry then goes
// to requestTranslation, requestStyleChange or requestToneChange, which send no event.
// While isRunning is true, taps are ignored altogether.
class ResultToolsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isRunning READ isRunning WRITE setIsRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY isSpeakingChanged)
    Q_PROPERTY(bool showCopyAlert READ showCopyAlert WRITE setShowCopyAlert NOTIFY showCopyAlertChanged)
    Q_PROPERTY(bool showExpandAlert READ showExpandAlert WRITE setShowExpandAlert NOTIFY showExpandAlertChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)
    // Why the tools that ask the model cannot run now (no key, checks kept on this computer);
    // empty while they can. Copy, Share and Text-to-Speech never need it.
    Q_PROPERTY(QString modelUnavailableReason READ modelUnavailableReason NOTIFY modelUnavailableReasonChanged)
    Q_PROPERTY(QStringList langs READ langs CONSTANT)
    Q_PROPERTY(QStringList styles READ styles CONSTANT)
    Q_PROPERTY(QStringList tones READ tones CONSTANT)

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
    bool showCopyAlert() const { return m_showCopyAlert; }
    void setShowCopyAlert(bool show);
    bool showExpandAlert() const { return m_showExpandAlert; }
    void setShowExpandAlert(bool show);
    bool showShareSheet() const { return m_showShareSheet; }
    void setShowShareSheet(bool show);
    QString modelUnavailableReason() const { return m_modelUnavailableReason; }
    void setModelUnavailableReason(const QString &reason);

    static const QStringList &langs();
    static const QStringList &styles();
    static const QStringList &tones();

    // Where requests go; without one they are dropped.
    void setReturnResult(ReturnResult returnResult);

    // Taps on the tiles, one entry point each.
    Q_INVOKABLE void copyTapped();
    Q_INVOKABLE void shareTapped();
    Q_INVOKABLE void textToSpeechTapped();
    Q_INVOKABLE void translateTapped();
    Q_INVOKABLE void changeStyleTapped();
    Q_INVOKABLE void changeToneTapped();
    Q_INVOKABLE void summarizeTapped();
    Q_INVOKABLE void expandTapped();
    Q_INVOKABLE void rewriteTapped();
    Q_INVOKABLE void readabilityAnalysisTapped();
    Q_INVOKABLE void sentimentAnalysisTapped();

    // The request builders.
    Q_INVOKABLE void requestTranslation(const QString &language);
    Q_INVOKABLE void requestStyleChange(const QString &style);
    Q_INVOKABLE void requestToneChange(const QString &tone);
    Q_INVOKABLE void requestSummary();
    // Refused with showExpandAlert when the text has more than expansionLimit characters.
    Q_INVOKABLE void requestExpansion();
    Q_INVOKABLE void requestRewrite();
    Q_INVOKABLE void requestReadabilityAnalysis();
    Q_INVOKABLE void requestSentimentAnalysis();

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
    // False while isRunning: a tile that ignores the tap sends nothing either.
    bool acceptTap(const QString &label);
    void sendRequest(OpenAiAssistants tool, const QString &process, const QString &parameterKey,
                     const QString &parameter);
    void copyText();
    void toggleSpeech();
    void setIsSpeaking(bool speaking);

    Clipboard &m_clipboard;
    AnalyticsSink &m_analytics;
    TextToSpeechHelper &m_speech;
    ReturnResult m_returnResult;

    QString m_text;
    bool m_isRunning = false;
    bool m_isSpeaking = false;
    bool m_showCopyAlert = false;
    bool m_showExpandAlert = false;
    bool m_showShareSheet = false;
    QString m_modelUnavailableReason;
};
