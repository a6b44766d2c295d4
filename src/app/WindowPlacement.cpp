#include "WindowPlacement.h"

#include "platform/PreferencesStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

const QString xKey = QStringLiteral("WindowX");
const QString yKey = QStringLiteral("WindowY");
const QString widthKey = QStringLiteral("WindowWidth");
const QString heightKey = QStringLiteral("WindowHeight");
const QString maximizedKey = QStringLiteral("WindowMaximized");

// How much of the window must show on a screen for it to stay where it was: enough of its top
// to grab it by the title bar.
constexpr int visibleWidth = 96;
constexpr int visibleHeight = 48;

bool isNormal(const QWindow &window)
{
    return (window.windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) == 0;
}

} // namespace

WindowPlacement::WindowPlacement(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

WindowPlacement::~WindowPlacement()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
}

std::optional<WindowPlacement::Placement> WindowPlacement::saved() const
{
    const auto x = m_preferences.integerValue(xKey);
    const auto y = m_preferences.integerValue(yKey);
    const auto width = m_preferences.integerValue(widthKey);
    const auto height = m_preferences.integerValue(heightKey);
    if (!x || !y || !width || !height)
        return std::nullopt;
    // Values no window can have are somebody else's; nothing to restore.
    constexpr std::int64_t limit = 1 << 20;
    if (*width <= 0 || *height <= 0 || *width > limit || *height > limit || std::abs(*x) > limit
        || std::abs(*y) > limit)
        return std::nullopt;
    return Placement{QRect(int(*x), int(*y), int(*width), int(*height)),
                     m_preferences.boolValue(maximizedKey).value_or(false)};
}

QRect WindowPlacement::fitted(const QRect &saved, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return saved;
    // The area the window lies most on; the first (the primary screen) when it lies on none.
    QRect area = availableAreas.first();
    qint64 largestOverlap = 0;
    for (const QRect &candidate : availableAreas) {
        const QRect overlap = candidate.intersected(saved);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > largestOverlap) {
            largestOverlap = size;
            area = candidate;
        }
    }
    QRect result(saved.topLeft(), saved.size().boundedTo(area.size()));
    const QRect top(result.x(), result.y(), result.width(), std::min(result.height(), visibleHeight));
    const QRect shownTop = top.intersected(area);
    if (shownTop.width() < std::min(visibleWidth, result.width()) || shownTop.height() < top.height())
        result.moveCenter(area.center());
    return result;
}

QVariantMap WindowPlacement::initialProperties(const QList<QRect> &availableAreas) const
{
    const auto placement = saved();
    if (!placement)
        return {};
    const QRect geometry = fitted(placement->normalGeometry, availableAreas);
    QVariantMap properties{{QStringLiteral("x"), geometry.x()},
                           {QStringLiteral("y"), geometry.y()},
                           {QStringLiteral("width"), geometry.width()},
                           {QStringLiteral("height"), geometry.height()}};
    if (placement->maximized)
        properties.insert(QStringLiteral("visibility"), QWindow::Maximized);
    return properties;
}

QVariantMap WindowPlacement::initialProperties() const
{
    QList<QRect> areas;
    // The primary screen first: a window that lies on no screen goes there.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return initialProperties(areas);
}

void WindowPlacement::follow(QWindow *window)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_window = window;
    if (!window)
        return;
    m_normal = m_previousNormal = window->geometry();
    // Already maximised: its normal geometry is the one it was given, not the one it shows.
    if (const auto placement = saved(); placement && !isNormal(*window) && window->screen())
        m_normal = m_previousNormal = fitted(placement->normalGeometry, {window->screen()->availableGeometry()});
    const auto track = [this] { this->track(); };
    m_connections = {
        QObject::connect(window, &QWindow::xChanged, window, track),
        QObject::connect(window, &QWindow::yChanged, window, track),
        QObject::connect(window, &QWindow::widthChanged, window, track),
        QObject::connect(window, &QWindow::heightChanged, window, track),
        QObject::connect(window, &QWindow::windowStateChanged, window,
                         [this] {
                             // The size reported just before it was maximised was already the maximised one.
                             if (!isNormal(*m_window) && m_normal == m_window->geometry())
                                 m_normal = m_previousNormal;
                         }),
        QObject::connect(window, &QWindow::visibleChanged, window,
                         [this] {
                             // Closing hides the window; so does quitting.
                             if (!m_window->isVisible())
                                 save();
                         }),
        QObject::connect(window, &QObject::destroyed, window, [this] { m_window = nullptr; }),
    };
}

void WindowPlacement::track()
{
    if (!m_window || !m_window->isVisible() || !isNormal(*m_window) || m_window->geometry() == m_normal)
        return;
    m_previousNormal = m_normal;
    m_normal = m_window->geometry();
}

void WindowPlacement::save()
{
    if (!m_window || !m_normal.isValid())
        return;
    // Minimised counts as what it was before: the state it comes back to.
    const bool maximized = m_window->windowStates().testFlag(Qt::WindowMaximized);
    m_preferences.setInteger(xKey, m_normal.x());
    m_preferences.setInteger(yKey, m_normal.y());
    m_preferences.setInteger(widthKey, m_normal.width());
    m_preferences.setInteger(heightKey, m_normal.height());
    m_preferences.setBool(maximizedKey, maximized);
}
