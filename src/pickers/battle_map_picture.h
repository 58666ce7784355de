#pragma once
// Loading the battle-map picture, and why it cannot be shown: a missing file,
// a folder in its place, a file that is no picture, one beyond the image size
// limit, or one too small to show. Each refusal names the file and the folder
// it was looked for in, so that a wrong game folder shows at once.
#include <QImage>
#include <QSize>
#include <QString>

namespace pickers {

struct BattleMapPicture
{
    QImage image;    // Format_RGB32; null when it cannot be read
    QString problem; // the refusal to show; empty when the image was read
};

BattleMapPicture loadBattleMapPicture(const QString &folder, int mapNumber);

// The refusal of a picture that leaves no shown pixel at 1/scale; empty when
// it can be shown.
QString battleMapTooSmallText(const QString &folder, int mapNumber, QSize size, int scale);

} // namespace pickers
