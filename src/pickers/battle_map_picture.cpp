/*
 * Loads the battle-map picture from the game folder as an RGB32 image, or explains in a refusal
 * text why it cannot. Each refusal is the file's label, a reason, a line break and a line naming
 * the folder that was searched. When a read fails, unreadableReason probes the file again to tell
 * an unopenable file, a non-picture and an oversized picture apart.
 */
#include "pickers/battle_map_picture.h"

#include "pickers/battle_map_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace pickers {

namespace {

QString fileText(int mapNumber)
{
    return QStringLiteral("전장 맵 그림 파일(%1)").arg(battleMapFileName(mapNumber));
}

// The folder the file was looked for in, and whether that folder is there.
QString searchedLine(const QString &path)
{
    const QFileInfo dir(QFileInfo(path).absolutePath());
    // A note is added only when the folder itself is absent.
    return QStringLiteral("찾아본 폴더: %1%2")
        .arg(QDir::toNativeSeparators(dir.absoluteFilePath()),
             dir.isDir() ? QString() : QStringLiteral(" (이 폴더가 없습니다)"));
}

// Why a file that exists gave no picture.
QString unreadableReason(const QString &path)
{
    QFile file(path);
    // The checks run in order, so a file that cannot be opened is reported before its contents are
    // examined.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("을 열 수 없습니다(읽기 권한이 없거나 다른 프로그램이 쓰고 있습니다).");
    file.close();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return QStringLiteral("이 그림 파일이 아닙니다(손상되었거나 다른 형식입니다).");
    // The reader refuses pictures whose pixels would pass its allocation
    // limit; it decodes to 4 bytes a pixel.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes)
        return QStringLiteral("이 %1 × %2 픽셀로 그림 크기 한도(%3MB)를 넘어 읽을 수 없습니다.")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    return QStringLiteral("의 그림이 손상되어 읽을 수 없습니다.");
}

} // namespace

BattleMapPicture loadBattleMapPicture(const QString &folder, int mapNumber)
{
    BattleMapPicture out;
    // A blank or whitespace-only folder is refused before any path is built.
    if (folder.trimmed().isEmpty()) {
        out.problem = fileText(mapNumber) + QStringLiteral("을 찾을 게임 폴더가 설정되어 있지 않습니다.");
        return out;
    }
    const QString path = battleMapPath(folder, mapNumber);
    const QFileInfo info(path);
    QString reason;
    if (!info.exists()) {
        reason = QStringLiteral("이 없습니다.");
    } else if (info.isDir()) {
        reason = QStringLiteral("이 파일이 아니라 폴더입니다.");
    } else {
        QImageReader reader(path);
        out.image = reader.read();
        if (out.image.isNull())
            reason = unreadableReason(path);
    }
    if (!reason.isEmpty()) {
        // Cleared so that a refusal never returns a partial image along with its problem.
        out.image = {};
        out.problem = fileText(mapNumber) + reason + QStringLiteral("\r\n") + searchedLine(path);
        return out;
    }
    // Converted only on success, which gives the format the struct promises.
    out.image = out.image.convertToFormat(QImage::Format_RGB32);
    return out;
}

QString battleMapTooSmallText(const QString &folder, int mapNumber, QSize size, int scale)
{
    // This is integer division, so at scale 2 a width of 1 gives 0 shown pixels and is refused,
    // while a width of 2 gives 1 and passes.
    if (size.width() / scale > 0 && size.height() / scale > 0)
        return {};
    return fileText(mapNumber) +
        QStringLiteral("이 %1 × %2 픽셀로 너무 작아 보여 줄 수 없습니다(1/%3로 줄여 보여 주므로 가로와 세로가 "
                       "%3픽셀 이상이어야 합니다).")
            .arg(size.width())
            .arg(size.height())
            .arg(scale) +
        QStringLiteral("\r\n") + searchedLine(battleMapPath(folder, mapNumber));
}

} // namespace pickers
