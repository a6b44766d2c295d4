#pragma once

#include "platform/Presentation.h"
#include "settings/MailCoordinator.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

class TextSharer;

// The settings screen's presentation flags, its four outreach actions and the About page. Outreach
// rows whose address is not configured are left out of `items`, and their tags do nothing; the
// About row is always there.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each settings screen has its view model made for it.")
    Q_PROPERTY(bool showShare READ showShare WRITE setShowShare NOTIFY showShareChanged)
    Q_PROPERTY(Presentation *shareSheet READ shareSheet CONSTANT)
    Q_PROPERTY(bool showEmail READ showEmail WRITE setShowEmail NOTIFY showEmailChanged)
    Q_PROPERTY(Presentation *mailSheet READ mailSheet CONSTANT)
    Q_PROPERTY(Presentation *aboutPage READ aboutPage CONSTANT)
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(QUrl ownAppPage READ ownAppPage CONSTANT)
    Q_PROPERTY(MailCoordinator::Outcome mailResult READ mailResult NOTIFY mailResultChanged)
    Q_PROPERTY(QString mailError READ mailError NOTIFY mailResultChanged)
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    struct Item {
        int tag;
        const char *img;
        const char *title; // English; the screen looks it up in the "SettingsView" context
    };
    static const QList<Item> &allItems();

    SettingsViewModel(TextSharer &sharer, UrlOpener openURL, QObject *parent = nullptr);

    bool showShare() const { return m_shareSheet.isPresented(); }
    void setShowShare(bool show) { m_shareSheet.setPresented(show); }
    Presentation *shareSheet() { return &m_shareSheet; }
    bool showEmail() const { return m_mailSheet.isPresented(); }
    void setShowEmail(bool show) { m_mailSheet.setPresented(show); }
    Presentation *mailSheet() { return &m_mailSheet; }
    Presentation *aboutPage() { return &m_aboutPage; }
    QVariantList items() const;
    QUrl ownAppPage() const;
    MailCoordinator::Outcome mailResult() const { return m_mailResult; }
    QString mailError() const { return m_mailError; }

    Q_INVOKABLE void itemTapped(int tag);

    // The feedback composer for the mail sheet; its outcome lands in mailResult.
    Q_INVOKABLE MailCoordinator *makeMailCoordinator();

    // The share sheet's actions on our own store page.
    Q_INVOKABLE void copyShareLink();
    Q_INVOKABLE bool mailShareLink();

signals:
    void showShareChanged();
    void showEmailChanged();
    void mailResultChanged();

private:
    bool isAvailable(int tag) const;

    TextSharer &m_sharer;
    UrlOpener m_openURL;
    Presentation m_shareSheet;
    Presentation m_mailSheet;
    Presentation m_aboutPage;
    MailCoordinator::Outcome m_mailResult = MailCoordinator::Outcome::None;
    QString m_mailError;
};
