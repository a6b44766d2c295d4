#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A part of the window that a presentation (cover, sheet, popup, the introduction) can lie over.
// While `covered`, it takes no keys or clicks and leaves the tab chain, and a screen reader no
// longer finds anything it holds: the layer stays in the accessibility tree, but without children.
// Qt Quick alone cannot hide a subtree from the tree (an ignored item hands its children to its
// parent), so the layer answers for its subtree with an accessible interface of its own.
class CoverableLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ isCovered WRITE setCovered NOTIFY coveredChanged)
public:
    explicit CoverableLayer(QQuickItem *parent = nullptr);

    bool isCovered() const { return m_covered; }
    void setCovered(bool covered);

    // What a screen reader finds directly inside the layer: the nearest accessible items of its
    // subtree, none while covered or hidden.
    QList<QQuickItem *> accessibleChildItems() const;

signals:
    void coveredChanged();

protected:
    void componentComplete() override;

private:
    void announceChildrenChanged();

    bool m_covered = false;
};
