#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Loads the window (first start, the main screen's states, a wide window) and every widget
// state of ScreenGallery offscreen, each on a fresh engine
// over throwaway preferences; collects QML errors and, when given a folder, saves each state
// as a PNG there.
class ScreenRenderer {
public:
    // Renders every state (or those whose names match `states`); an empty folder renders without
    // saving. Returns the QML errors.
    QStringList renderAll(const QString &outputFolder = {}, const QRegularExpression &states = {});

private:
    QStringList renderGalleryState(const QString &state, bool dark, const QString &outputFolder);
    QStringList galleryStateNames();
};
