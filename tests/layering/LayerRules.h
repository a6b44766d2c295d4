#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Which folders of the source tree each folder may include from, and a scan of a tree against
// those rules.
struct LayerRules {
    // Folder -> folders it may include from (its own is always allowed).
    QHash<QString, QSet<QString>> allowedFolders;
    // Folder -> single headers of otherwise forbidden folders it may include ("platform/X.h").
    QHash<QString, QSet<QString>> allowedHeaders;

    // The layers of Quelmark: text, platform -> speech, assistant, history -> checking, settings
    // -> screens -> app; cli beside screens; the kit on the key-value preferences interface only.
    static LayerRules quelmark();

    // Every quoted include under `root` that points at a folder it may not use, as
    // "folder/File.cpp: includes other/Header.h". Unknown folders and stray files are reported too,
    // so a new folder has to be given its place.
    QStringList violations(const QString &root) const;
};
