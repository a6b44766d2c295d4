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
    // Folders whose parts get what they need through their constructors: none of them declares a
    // process-wide accessor (a static shared(), setShared() or defaultCenter()).
    QSet<QString> accessorFreeFolders;

    // The layers of Quelmark: text, platform -> speech, assistant, history, offline -> checking,
    // settings -> core -> screens -> app; cli on the core; the kit on the key-value preferences
    // interface only.
    static LayerRules quelmark();

    // Every quoted include under `root` that points at a folder it may not use, as
    // "folder/File.cpp: includes other/Header.h", and every process-wide accessor declared in an
    // accessor-free folder. Unknown folders and stray files are reported too, so a new folder has to
    // be given its place.
    QStringList violations(const QString &root) const;
};
