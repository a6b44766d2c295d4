#include "SelectionCheckWindow.h"

#include "checking/MainViewModel.h"
#include "desktop/NearPointer.h"
#include "desktop/SelectionCheck.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

SelectionCheckWindow::SelectionCheckWindow(SelectionCheck &check, MainViewModel &mainViewModel, QQmlEngine &engine,
                                           std::function<void()> showMainWindow, QObject *parent)
    : QObject(parent)
    , m_check(check)
    , m_mainViewModel(mainViewModel)
    , m_engine(engine)
    , m_showMainWindow(std::move(showMainWindow))
{
    connect(&m_check, &SelectionCheck::presented, this, &SelectionCheckWindow::present);
    connect(&m_check, &SelectionCheck::isShownChanged, this, [this] {
        if (!m_check.isShown() && m_window)
            m_window->hide();
    });
    connect(&m_check, &SelectionCheck::openEntryRequested, this, [this](const QString &entryId) {
        m_showMainWindow();
        // As the history screen opens an entry: the one result screen, over whatever is shown.
        m_mainViewModel.resultPresentation()->present(entryId);
    });
    connect(&m_check, &SelectionCheck::settingsRequested, this, [this] {
        m_showMainWindow();
        m_mainViewModel.setShowSettings(true);
    });
}

SelectionCheckWindow::~SelectionCheckWindow()
{
    delete m_window;
}

void SelectionCheckWindow::prepare()
{
    if (m_window)
        return;
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/Quelmark/App/SelectionCheckWindow.qml")));
    QObject *made
        = component.createWithInitialProperties({{QStringLiteral("selectionCheck"), QVariant::fromValue(&m_check)}});
    m_window = qobject_cast<QQuickWindow *>(made);
    if (!m_window) {
        qWarning().noquote() << component.errorString();
        delete made;
    }
}

void SelectionCheckWindow::present()
{
    prepare();
    if (!m_window)
        return;
    const QPoint pointer = QCursor::pos();
    QScreen *screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        m_window->setScreen(screen);
        m_window->setGeometry(NearPointer::place(pointer, m_window->size(), screen->availableGeometry()));
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}
