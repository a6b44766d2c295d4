#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What Quelmark is built with, loads or reads at run time, and under which terms: the one list the
// About page shows. Each entry also says where its facts were read, so a test can compare them with
// the Debian copyright files on a machine that has those packages.
struct ThirdPartyCredit {
    QString name;
    // English; the About page looks it up in the "ThirdPartyCredits" context.
    const char *role;
    QStringList holders;
    // An SPDX expression; "LicenseRef-..." where the SPDX list has no identifier for the terms.
    QString license;
    QString address; // empty where none is known

    // Where the facts come from: Debian packages whose /usr/share/doc/<package>/copyright names the
    // holders and, when it is machine-readable, gives `debianLicense` (the short name) in the
    // paragraph whose Files field holds `files`. An empty `debianLicense`: a free-form file, in which
    // only the holders are looked for. No packages: nothing to compare with.
    QStringList debianPackages;
    QString files = QStringLiteral("*");
    QString debianLicense;
};

namespace ThirdPartyCredits {

const QList<ThirdPartyCredit> &all();

} // namespace ThirdPartyCredits
