#include "CoverableLayer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

#include <mutex>

namespace {

// The accessible face of a layer: its own name and role as the Accessible attached properties
// give them, its place among the window's items, and children only while it is not covered.
class CoverableLayerAccessible final : public QAccessibleObject {
public:
    explicit CoverableLayerAccessible(CoverableLayer *layer)
        : QAccessibleObject(layer)
    {
    }

    CoverableLayer *layer() const { return static_cast<CoverableLayer *>(object()); }

    QWindow *window() const override { return layer()->window(); }

    QAccessibleInterface *parent() const override
    {
        // The nearest accessible ancestor; the window stands for its content item.
        for (QQuickItem *item = layer()->parentItem(); item; item = item->parentItem()) {
            if (layer()->window() && item == layer()->window()->contentItem())
                return QAccessible::queryAccessibleInterface(layer()->window());
            if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(item))
                return found;
        }
        return nullptr;
    }
    int childCount() const override { return int(layer()->accessibleChildItems().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> children = layer()->accessibleChildItems();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(layer()->accessibleChildItems().indexOf(qobject_cast<QQuickItem *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QQuickItem *> children = layer()->accessibleChildItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface *child = QAccessible::queryAccessibleInterface(*it);
            if (child && child->rect().contains(x, y))
                return child;
        }
        return nullptr;
    }

    QRect rect() const override
    {
        CoverableLayer *item = layer();
        if (!item->window() || !item->isVisible())
            return {};
        const QRectF scene = item->mapRectToScene(item->boundingRect());
        return QRect(item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
    QAccessible::Role role() const override
    {
        const int role = attached(QStringLiteral("role")).toInt();
        return role == QAccessible::NoRole ? QAccessible::Pane : QAccessible::Role(role);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!layer()->window() || !layer()->isVisible())
            state.invisible = true;
        if (!layer()->isEnabled())
            state.disabled = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return attached(QStringLiteral("name")).toString();
        if (kind == QAccessible::Description)
            return attached(QStringLiteral("description")).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

private:
    QVariant attached(const QString &property) const
    {
        return QQmlProperty::read(layer(), QStringLiteral("Accessible.") + property, qmlContext(layer()));
    }
};

QAccessibleInterface *layerInterface(const QString &, QObject *object)
{
    if (auto *layer = qobject_cast<CoverableLayer *>(object))
        return new CoverableLayerAccessible(layer);
    return nullptr;
}

// Everything a screen reader would find under `item`: an accessible item stands for its own
// subtree, an item that is not accessible lends its children to the one above.
void collectAccessible(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (QAccessible::queryAccessibleInterface(child))
            found.append(child);
        else
            collectAccessible(child, found);
    }
}

} // namespace

CoverableLayer::CoverableLayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(layerInterface); });
    setFlag(ItemIsFocusScope);
    connect(this, &QQuickItem::visibleChanged, this, &CoverableLayer::announceChildrenChanged);
}

void CoverableLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // Only an item with Accessible attached properties takes its place in the tree; without them
    // its parent would reach past the layer and list what it holds even while covered.
    if (QQmlContext *context = qmlContext(this))
        QQmlProperty::read(this, QStringLiteral("Accessible.role"), context);
}

void CoverableLayer::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    setEnabled(!covered);
    emit coveredChanged();
    announceChildrenChanged();
}

void CoverableLayer::announceChildrenChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

QList<QQuickItem *> CoverableLayer::accessibleChildItems() const
{
    QList<QQuickItem *> found;
    if (!m_covered && isVisible())
        collectAccessible(const_cast<CoverableLayer *>(this), found);
    return found;
}
