#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// What the editor configures, through initializationOptions or workspace/didChangeConfiguration,
// either at the top level or under "quelmark":
//   language            "auto" (the text's own, the default) or a tag such as "en-GB" or "tr"
//   fileTypes           the editor's language ids to check; default (empty): every document the server reads
//   diagnosticSeverity  "error", "warning", "information" (default) or "hint"
//   offlineRules        false: the offline check reports spelling only; default true
//   diagnosticDelay     milliseconds of quiet typing before a changed document is checked again
// A key that is absent or of the wrong type leaves the value as it was.
struct LspSettings {
    QString language; // empty: automatic
    QStringList fileTypes;
    int severity = 3; // the protocol's DiagnosticSeverity
    bool offlineRules = true;
    int diagnosticDelay = 150;

    // Takes what `options` sets; true when something that changes diagnostics changed.
    bool update(const nlohmann::json &options);
    // Whether the editor wants documents of this language id checked (those the server reads at all).
    bool checksLanguageId(const QString &languageId) const;
};
