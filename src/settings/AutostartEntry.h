#pragma once

#include <QString>

// The entry that starts Quelmark hidden with the session: <folder>/<application id>.desktop, where
// folder is the desktop's autostart folder ($XDG_CONFIG_HOME/autostart), starting `program`.
class AutostartEntry {
public:
    // The argument that starts the app hidden, waiting in the background.
    static inline const QString backgroundArgument = QStringLiteral("--background");

    AutostartEntry(QString folder, QString program);
    static QString defaultFolder();

    QString filePath() const;
    QString contents() const;
    // Both say why they failed in `error`; removing an entry that is not there succeeds.
    bool write(QString &error) const;
    bool remove(QString &error) const;

private:
    QString m_folder;
    QString m_program;
};
