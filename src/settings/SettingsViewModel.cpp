/*
 * Builds the rows of the settings screen and carries out what a tap on one of them asks for. A
 * row's tag ties the parts together: a static table gives it an icon and a title, one check
 * decides whether it is listed, and the tap handler either opens a store page through the injected
 * opener or presents a sheet or page. Sheet state lives in the Presentation members, whose change
 * signals are passed on as this object's own.
 */
#include "settings/SettingsViewModel.h"

#include "platform/TextSharer.h"
#include "settings/StoreLinks.h"

#include <QVariantMap>

const QList<SettingsViewModel::Item> &SettingsViewModel::allItems()
{
    // The tags link these rows to the switches in isAvailable and itemTapped. A row added here
    // with a tag that isAvailable does not know is never listed.
    static const QList<Item> items{
        {1, "starIcon", QT_TRANSLATE_NOOP("SettingsView", "Rate Application")},
        {2, "share", QT_TRANSLATE_NOOP("SettingsView", "Share Application")},
        {3, "moreAppIcon", QT_TRANSLATE_NOOP("SettingsView", "More Applications")},
        {4, "feedback", QT_TRANSLATE_NOOP("SettingsView", "Feedback")},
        {5, "about", QT_TRANSLATE_NOOP("SettingsView", "About Quelmark")},
    };
    return items;
}

SettingsViewModel::SettingsViewModel(TextSharer &sharer, UrlOpener openURL, QObject *parent)
    : QObject(parent)
    , m_sharer(sharer)
    , m_openURL(std::move(openURL))
{
    // QML gets the Presentation objects themselves, so forwarding their signals also covers
    // changes that bypass setShowShare and setShowEmail.
    connect(&m_shareSheet, &Presentation::isPresentedChanged, this, &SettingsViewModel::showShareChanged);
    connect(&m_mailSheet, &Presentation::isPresentedChanged, this, &SettingsViewModel::showEmailChanged);
}

bool SettingsViewModel::isAvailable(int tag) const
{
    switch (tag) {
    case 1:
        return StoreLinks::reviewPage().isValid();
    case 2:
        return StoreLinks::ownAppPage().isValid();
    case 3:
        return StoreLinks::developerPage().isValid();
    case 4:
        return !StoreLinks::supportAddress().isEmpty();
    case 5:
        return true;
    default:
        return false;
    }
}

QVariantList SettingsViewModel::items() const
{
    QVariantList rows;
    for (const Item &item : allItems()) {
        if (isAvailable(item.tag))
            rows.append(QVariantMap{{QStringLiteral("tag"), item.tag},
                                    {QStringLiteral("img"), QString::fromLatin1(item.img)},
                                    {QStringLiteral("title"), QString::fromLatin1(item.title)}});
    }
    return rows;
}

QUrl SettingsViewModel::ownAppPage() const
{
    return StoreLinks::ownAppPage();
}

void SettingsViewModel::itemTapped(int tag)
{
    switch (tag) {
    case 1:
        // The opener may be empty, and calling an empty std::function would throw
        // std::bad_function_call.
        if (const QUrl url = StoreLinks::reviewPage(); url.isValid() && m_openURL)
            m_openURL(url);
        break;
    case 2:
        // The tag can come from any caller, not only from a listed row, so the check is repeated
        // before the sheet opens.
        if (isAvailable(2))
            setShowShare(true);
        break;
    case 3:
        if (const QUrl url = StoreLinks::developerPage(); url.isValid() && m_openURL)
            m_openURL(url);
        break;
    case 4:
        if (isAvailable(4))
            setShowEmail(true);
        break;
    case 5:
        m_aboutPage.present();
        break;
    default:
        break;
    }
}

MailCoordinator *SettingsViewModel::makeMailCoordinator()
{
    // The subject is the same in every language.
    auto *coordinator = new MailCoordinator(
        StoreLinks::supportAddress(), QStringLiteral("App Feedback"), m_openURL,
        [this](const QString &text) { m_sharer.copyToClipboard(text); }, this);
    connect(coordinator, &MailCoordinator::finished, this,
            [this](MailCoordinator::Outcome outcome, const QString &error) {
                // Both values are stored before the signal goes out, because mailResult and
                // mailError share it: a binding woken by it must read a matching pair.
                m_mailResult = outcome;
                m_mailError = error;
                emit mailResultChanged();
            });
    return coordinator;
}

void SettingsViewModel::copyShareLink()
{
    if (const QUrl page = ownAppPage(); page.isValid())
        m_sharer.copyToClipboard(page.toString());
}

bool SettingsViewModel::mailShareLink()
{
    const QUrl page = ownAppPage();
    return page.isValid() && m_sharer.sendByMail(page.toString());
}
