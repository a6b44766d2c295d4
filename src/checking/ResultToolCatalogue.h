#pragma once

#include "assistant/OpenAiAssistants.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// The tools the result screen offers, in panel order: the one list the tools panel, its view model
// and the command-line tool read.

// What a tool does when it needs no model.
enum class LocalToolAction { copy, share, textToSpeech };

struct ResultTool {
    // Stable name, as the command line takes it: the assistant's raw value, or copy, share, textToSpeech.
    QString id;
    // Key of the tile's label in the "Localizable" context. Untranslated, it is also the logged
    // "tool" value and the process name of the step an answer creates.
    QString title;
    QString symbol;
    std::variant<LocalToolAction, OpenAiAssistants> action;
    // Key of the option list's title ("Select Language"), or empty for a tool without options.
    QString optionTitle;
    // The options to choose from, each a key of the string table and sent as it is; empty for
    // tools that take none.
    QStringList options;

    const OpenAiAssistants *assistant() const { return std::get_if<OpenAiAssistants>(&action); }
    // The tools that ask the model are off while it cannot be asked.
    bool needsModel() const { return assistant() != nullptr; }
    // The parameter the chosen option fills ("language", "style", "tone"); empty without options.
    QString optionKey() const;
};

namespace ResultToolCatalogue {

const QList<ResultTool> &tools();
// Null for a name no tool has.
const ResultTool *find(const QString &id);

// The option lists of Translate, Change Style and Change Tone.
const QStringList &languages();
const QStringList &styles();
const QStringList &tones();

} // namespace ResultToolCatalogue
