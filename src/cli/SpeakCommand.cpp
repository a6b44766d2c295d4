#include "cli/CliCommands.h"
#include "cli/CliInput.h"
#include "cli/CliOutput.h"

#include "history/TextToSpeechHelper.h"
#include "platform/NotificationCenter.h"

#include <QEventLoop>

namespace {

const char *speakUsage =
    "Usage: quelmark-cli speak [TEXT]\n"
    "       quelmark-cli speak --voices\n"
    "\n"
    "Reads TEXT (or standard input when TEXT is absent or '-') aloud in a voice chosen by its\n"
    "language, and returns when the reading ends.\n"
    "\n"
    "  --voices   list the language tags of the installed voices, one a line\n";

} // namespace

int CliCommands::speak(QStringList args)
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

    TextToSpeechHelper &speech = TextToSpeechHelper::shared();
    if (listVoices) {
        for (const QString &tag : speech.voiceLanguages())
            CliOutput::out() << tag << "\n";
        CliOutput::out().flush();
        return recorded;
    }

    if (!text || *text == QLatin1String("-"))
        text = CliInput::readStandardInput();
    if (text->isEmpty()) {
        CliOutput::err() << "quelmark-cli speak: the text is empty; there is nothing to read\n";
        return usageError;
    }

    // The helper reports every end of a reading, natural or not, with its notification.
    QEventLoop loop;
    QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, &loop,
                     [&](const QString &name) {
                         if (name == TextToSpeechHelper::finishedNotification)
                             loop.quit();
                     });
    speech.speak(*text);
    loop.exec();
    return recorded;
}
