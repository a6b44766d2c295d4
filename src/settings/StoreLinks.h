#pragma once

#include <QString>
#include <QUrl>

// The outreach addresses built from the app's configuration. A value that is still the built-in
// placeholder, or that does not make a web address, gives an invalid URL (or an empty address),
// so nothing is ever requested from or opened at a placeholder.
class StoreLinks {
public:
    // Our own store page: the store's app-page address followed by our "id..." identifier.
    static QUrl ownAppPage();
    // The same page whose query is exactly action=write-review (any query it had is replaced).
    static QUrl reviewPage();
    // The makers' developer page in the store.
    static QUrl developerPage();
    // Another app's store page; only identifiers of letters, digits, '.', '_' and '-' make one,
    // so a catalogue entry can never lead away from the configured store.
    static QUrl appPage(const QString &storeIdentifier);
    // The support address for feedback mail; empty when none is configured.
    static QString supportAddress();
    // The makers' catalogue endpoint (base + "api/v1/more-app.php"); invalid when not configured.
    static QUrl catalogueEndpoint();

    // A web page address: valid, http or https, with a host.
    static bool isWebPage(const QUrl &url);
    static bool isPlainIdentifier(const QString &identifier);
};
