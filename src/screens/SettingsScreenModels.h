/*
 * Gives QML default-constructible versions of three view models whose base classes need
 * constructor arguments. Each constructor fetches the published SettingsScreenContext and passes
 * parts of it to its base, so the context must be published before QML creates one of these types.
 * Each is registered under its base class's name, and that is the name QML documents use.
 */
#pragma once

#include "PublishedObjects.h"
#include "settings/MailCoordinator.h"
#include "settings/OtherAppsViewModel.h"
#include "settings/ServiceSettingsViewModel.h"
#include "settings/SettingsViewModel.h"

#include <QtQml/qqml.h>

// The settings screen's view models as QML types: each screen instance makes fresh ones, built on
// the objects of SettingsScreenContext.

class SettingsViewModelItem : public SettingsViewModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsViewModel)
public:
    explicit SettingsViewModelItem(QObject *parent = nullptr)
        : SettingsViewModel(Published<SettingsScreenContext>::object()->sharer(),
                            Published<SettingsScreenContext>::object()->openURL(), parent)
    {
    }
};

class OtherAppsViewModelItem : public OtherAppsViewModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(OtherAppsViewModel)
public:
    // The session is a member of the context, so instances made from one context are given the
    // same one.
    explicit OtherAppsViewModelItem(QObject *parent = nullptr)
        : OtherAppsViewModel(Published<SettingsScreenContext>::object()->catalogueSession(),
                             Published<SettingsScreenContext>::object()->openURL(), parent)
    {
    }
};

class ServiceSettingsViewModelItem : public ServiceSettingsViewModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(ServiceSettingsViewModel)
public:
    explicit ServiceSettingsViewModelItem(QObject *parent = nullptr)
        : ServiceSettingsViewModel(Published<SettingsScreenContext>::object()->serviceSettings(), parent)
    {
    }
};
