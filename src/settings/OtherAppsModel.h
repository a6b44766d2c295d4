#pragma once

#include <QHash>
#include <QString>

// One entry of the makers' catalogue of other apps, exactly as the catalogue sent it.
struct OtherAppsModel {
    QString id; // store identifier with its "id" prefix
    QString name; // display name, shown as plain text
    QString imgUrl; // the catalogue's image base + id + ".png"

    bool operator==(const OtherAppsModel &) const = default;
};

inline size_t qHash(const OtherAppsModel &model, size_t seed = 0)
{
    return qHashMulti(seed, model.id, model.name, model.imgUrl);
}
