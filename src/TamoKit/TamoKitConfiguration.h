#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The kit-wide configuration shared by every kit component of the process: the host app's store
// identifier and display name (set by each TamoSettingsView, the last one wins), and the makers'
// addresses, which the host sets once. An address left empty hides what needs it.
class TamoKitConfiguration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hostIdentifier READ hostIdentifier WRITE setHostIdentifier NOTIFY changed)
    Q_PROPERTY(QString hostName READ hostName WRITE setHostName NOTIFY changed)
public:
    using UrlOpener = std::function<bool(const QUrl &)>;
    using TextCopier = std::function<void(const QString &)>;

    static TamoKitConfiguration &shared();
    static TamoKitConfiguration *create(class QQmlEngine *, class QJSEngine *);

    QString hostIdentifier() const { return m_hostIdentifier; }
    void setHostIdentifier(const QString &identifier);
    QString hostName() const { return m_hostName; }
    void setHostName(const QString &name);

    QString storeAppPageURL; // an app's page = this + its "id..." identifier
    QString developerPageURL;
    QString supportMailAddress;
    QUrl catalogueEndpoint; // the full "api/v1/more-app.php" address
    QString catalogueToken;
    UrlOpener openURL; // the desktop's handlers unless a host or a test sets another
    TextCopier copyText; // the desktop's clipboard unless a host or a test sets another

    // The host's store page (with the write-review query when asked); invalid when not a web page.
    QUrl hostStorePage(bool forReview = false) const;
    QUrl appStorePage(const QString &identifier) const;

signals:
    void changed();

private:
    TamoKitConfiguration();
    QString m_hostIdentifier;
    QString m_hostName;
};
