#pragma once

// Every QML module the screens load, linked in statically: the screens, the kit, and the logic
// libraries that name their own types to QML. Included once by each program that shows screens
// (the app, and the tests and benchmarks that load them), so the list lives here alone.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuelmarkPlugin)
Q_IMPORT_QML_PLUGIN(TamoKitPlugin)
Q_IMPORT_QML_PLUGIN(Quelmark_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Quelmark_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Quelmark_OfflinePlugin)
Q_IMPORT_QML_PLUGIN(Quelmark_CheckingPlugin)
Q_IMPORT_QML_PLUGIN(Quelmark_SettingsPlugin)
