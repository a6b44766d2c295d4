/*
 * Reads a text aloud and keeps the process alive until the reading ends, or lists the languages of
 * the installed voices. Speech runs by events, so the command starts it and then waits in a local
 * event loop. Two signals from the helper are combined: the notification ends the wait, and the
 * callback tells whether the text was read to its end. The exit code follows from the second.
 */
#include "cli/CliCommands.h"
#include "cli/CliInput.h"
#include "cli/CliOutput.h"

#include "core/CoreComposition.h"

#include <QEventLoop>

#include <atomic>

namespace {

const char *speakUsage
    = "Usage: quelmark-cli speak [TEXT]\n"
      "       quelmark-cli speak --voices\n"
      "\n"
      "Reads TEXT (or standard input when TEXT is absent or '-') aloud in a voice chosen by its\n"
      "language, and returns when the reading ends: 0 when it was read to its end, 1 when it could not\n"
      "be read (no speech engine or no audio device).\n"
      "\n"
      "  --voices   list the language tags of the installed voices, one a line\n";

} // namespace

int CliCommands::speak(const QStringList &args, CoreComposition &core)
{
    bool listVoices = false;
    std::optional<QString> text;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << speakUsage;
            return recorded;
        }
        if (arg == QLatin1String("--voices")) {
            listVoices = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            CliOutput::err() << "quelmark-cli speak: unknown option '" << arg << "'\n\n" << speakUsage;
            return usageError;
        } else if (!text) {
            text = arg;
        } else {
            CliOutput::err() << "quelmark-cli speak: give the text as one argument (quote it)\n\n" << speakUsage;
            return usageError;
        }
    }

    TextToSpeechHelper &speech = core.speech;
    // Comes before the text is fetched, so listing the voices never waits for standard input; a
    // text given along with --voices is ignored.
    if (listVoices) {
        for (const QString &tag : speech.voiceLanguages())
            CliOutput::out() << tag << "\n";
        CliOutput::out().flush();
        return recorded;
    }

    text = CliInput::textOrStandardInput(text);
    // The text is not trimmed, so a lone line feed from standard input does not count as empty.
    if (text->isEmpty()) {
        CliOutput::err() << "quelmark-cli speak: the text is empty; there is nothing to read\n";
        return usageError;
    }

    // The helper reports every end of a reading with its notification; only a reading that reached
    // its end also runs didFinishSpeaking (a failed one, e.g. without an audio device, does not).
    std::atomic_bool spokenToEnd = false;
    speech.setDidFinishSpeaking([&spokenToEnd] { spokenToEnd = true; });
    QEventLoop loop;
    // The loop is also the context of the connection, so the connection goes when the loop is
    // destroyed and the lambda's references to locals are not used after that.
    QObject::connect(&core.notifications, &NotificationCenter::posted, &loop, [&](const QString &name) {
        // The centre posts other notifications under other names, and those must not end the wait.
        if (name == TextToSpeechHelper::finishedNotification)
            loop.quit();
    });
    speech.speak(*text);
    loop.exec();
    // The helper belongs to the core and outlives this call, while the callback refers to a local
    // variable; it is taken back before that variable goes.
    speech.setDidFinishSpeaking({});
    if (!spokenToEnd) {
        CliOutput::err() << "quelmark-cli speak: the text could not be read aloud\n";
        return notRecorded;
    }
    return recorded;
}
