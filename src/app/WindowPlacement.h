#pragma once

#include <QList>
#include <QMetaObject>
#include <QRect>
#include <QVariantMap>

#include <optional>

class PreferencesStore;
class QWindow;

// Where the window was when it was last closed (its size and place while neither maximised nor
// full screen, and whether it was maximised), given back at the next start as far as the screens
// of that start allow.
class WindowPlacement {
public:
    struct Placement {
        QRect normalGeometry;
        bool maximized = false;
    };

    explicit WindowPlacement(PreferencesStore &preferences);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement &) = delete;
    WindowPlacement &operator=(const WindowPlacement &) = delete;

    // The placement saved at the last close; none before the first.
    std::optional<Placement> saved() const;
    // The window's initial properties (x, y, width, height, visibility) for the saved placement on
    // screens with these available areas; empty when nothing was saved.
    QVariantMap initialProperties(const QList<QRect> &availableAreas) const;
    // The same for the screens of this session.
    QVariantMap initialProperties() const;
    // Follows the window from now on and saves its placement when it closes.
    void follow(QWindow *window);

    // The saved geometry made to fit the available areas: no larger than the area it lies most on,
    // and moved onto it when too little of it would show. Without a position (an empty list) the
    // window manager places it.
    static QRect fitted(const QRect &saved, const QList<QRect> &availableAreas);

private:
    void track();
    void save();

    PreferencesStore &m_preferences;
    QWindow *m_window = nullptr;
    QRect m_normal;
    // The normal geometry before the last change: some window managers report the maximised size
    // a moment before the maximised state.
    QRect m_previousNormal;
    QList<QMetaObject::Connection> m_connections;
};
