#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The width of a readable column of body text: about 75 characters (a side-by-side pair, 50 each)
// plus the text field's inset on both sides. Screens keep to it in a wide window and are centred.
class ReadingColumn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal width READ width CONSTANT FINAL)
    Q_PROPERTY(qreal sideBySideWidth READ sideBySideWidth CONSTANT FINAL)
public:
    explicit ReadingColumn(QObject *parent = nullptr);

    qreal width() const { return m_width; }
    qreal sideBySideWidth() const { return m_sideBySideWidth; }

private:
    qreal m_width = 0;
    qreal m_sideBySideWidth = 0;
};
