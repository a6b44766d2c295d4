#pragma once

#include "platform/SqlitePreferencesStore.h"

#include <QTemporaryDir>

#include <memory>

// A real preferences file in a temporary folder. reopen() closes it and opens it again, as a
// restart of the app would.
struct TemporaryPreferences {
    QTemporaryDir folder;
    std::unique_ptr<SqlitePreferencesStore> store = open();

    std::unique_ptr<SqlitePreferencesStore> open() const
    {
        return std::make_unique<SqlitePreferencesStore>(folder.filePath(QStringLiteral("Preferences.sqlite")));
    }
    SqlitePreferencesStore &reopen()
    {
        store.reset();
        store = open();
        return *store;
    }
};
