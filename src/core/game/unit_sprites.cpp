/*
 * Loads unit sprite sheets from the folder's sprite archive and person records from its data
 * archive, and turns them into drawable pictures. unitSheetBytes returns a sheet of exactly 61,440
 * bytes, zero-padded whatever fails, and reports the reason through problem; the frame functions
 * cut 3,072-byte frames from it. personSprite chains the steps: personRecordBytes reads the
 * record, personMapModel takes its model byte, and modelSprite picks sheet and mirroring from
 * sheetForFacing, cuts the frame and keys the transparent colour. Each call reopens the files;
 * nothing is cached.
 */
#include "core/game/unit_sprites.h"

#include "core/game/e5_archive.h"
#include "core/game/game_data.h"
#include "core/game/game_files.h"
#include "core/game/sprite_palette.h"
#include "core/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace core::game {

namespace {

QByteArray readAt(QFile &file, qint64 pos, qint64 len)
{
    QByteArray out;
    // A negative position or failed seek gives empty bytes; a read near the end may be shorter
    // than len.
    if (pos >= 0 && file.seek(pos))
        out = file.read(len);
    return out;
}

QString dataArchivePath(const QString &folder)
{
    // A blank or whitespace-only setting falls back to the default name.
    QString name = readINI(QStringLiteral("FileName"), QStringLiteral("Data")).trimmed();
    if (name.isEmpty())
        name = kDefaultDataName;
    return gameFilePath(folder, name);
}

} // namespace

QByteArray unitSheetBytes(const QString &folder, int entry, QString *problem)
{
    QByteArray sheet;
    QString why;
    const QString path = gameFilePath(folder, kUnitSpriteArchiveName);
    const QString &name = kUnitSpriteArchiveName;
    // A negative entry skips the archive and returns an all-zero sheet with no problem reported.
    if (entry >= 0) {
        const E5Archive archive(path);
        const auto dir = archive.isOpen() ? archive.directory(entry) : std::nullopt;
        const qint64 dirPos = kE5DirectoryOffset + kE5DirectoryStride * qint64(entry);
        if (!archive.isOpen()) {
            why = e5OpenFailureMessage(path, name);
        } else if (!dir) {
            // When the slot itself lies past the end of the file the entry does not exist, which
            // gets its own message instead of the damaged-directory one.
            why = dirPos + kE5DirectoryStride > archive.fileSize()
                ? QStringLiteral("%1 파일에 %2번 항목이 없습니다(파일이 짧습니다).").arg(name).arg(entry)
                : e5StatusMessage(E5Status::BadDirectory, name, entry, dirPos);
        } else if (dir->isRaw()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                sheet = readAt(file, dir->offset, kUnitSheetBytes);
        } else {
            const E5Entry unpacked = archive.entry(entry);
            // Kept even when unpacking failed: what decoded, then zeros.
            sheet = unpacked.bytes;
            if (!unpacked.ok())
                why = e5StatusMessage(unpacked.status, name, entry, unpacked.errorPosition);
        }
        // Reported only when no earlier reason exists and the directory was read; a 30,720-byte
        // entry is named as 30,720 of 61,440 bytes.
        if (why.isEmpty() && dir && sheet.size() < kUnitSheetBytes)
            why = QStringLiteral("%1 파일의 %2번 항목이 짧습니다(%3바이트 중 %4바이트).")
                      .arg(name)
                      .arg(entry)
                      .arg(kUnitSheetBytes)
                      .arg(sheet.size());
    }
    // Pads a short sheet with index 0, the key colour, and cuts a longer one, so frame slicing
    // never depends on the real size.
    sheet.resize(kUnitSheetBytes, '\0');
    if (problem)
        *problem = why;
    return sheet;
}

QImage unitSpriteSheet(const QString &folder, int entry)
{
    return indexedSprite(unitSheetBytes(folder, entry), kUnitFrameWidth, kUnitFrameHeight * kUnitSheetFrames);
}

QImage unitFrameFromSheet(const QByteArray &sheet, int frame)
{
    if (frame < 0 || frame >= kUnitSheetFrames)
        return indexedSprite({}, kUnitFrameWidth, kUnitFrameHeight);
    const qsizetype start = qsizetype(frame) * kUnitFrameBytes;
    QByteArrayView bytes;
    // Frame 19 starts at 58,368; a sheet too short for a frame gives a shorter or empty view.
    if (start < sheet.size())
        bytes = QByteArrayView(sheet).sliced(start, std::min<qsizetype>(kUnitFrameBytes, sheet.size() - start));
    return indexedSprite(bytes, kUnitFrameWidth, kUnitFrameHeight);
}

QImage unitSpriteFrame(const QString &folder, int entry, int frame)
{
    return unitFrameFromSheet(unitSheetBytes(folder, entry), frame);
}

FacingSheet sheetForFacing(int facing)
{
    switch (facing) {
    case 0: return {1, false};
    case 1: return {0, true};
    case 3: return {1, true};
    default: return {0, false};
    }
}

QImage mirrorLeftRight(const QImage &image)
{
    return image.mirrored(true, false);
}

QByteArray personRecordBytes(const QString &folder, int person, QString *problem)
{
    if (problem)
        problem->clear();
    // An out-of-range person gives empty bytes and leaves problem empty.
    if (person < 0 || person >= kPersonCount)
        return {};
    const QString path = dataArchivePath(folder);
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = e5OpenFailureMessage(path, name);
        return {};
    }
    // The table's position is the big-endian number at kPersonTableField in the raw file; record p
    // lies p record sizes after it.
    const auto base = bytesToLongBE(readAt(file, kPersonTableField, 4));
    const QByteArray record =
        base ? readAt(file, qint64(*base) + qint64(kPersonRecordSize) * person, kPersonRecordSize) : QByteArray();
    if (record.size() == kPersonRecordSize)
        return record;
    if (problem)
        *problem = QStringLiteral("%1 파일에서 %2번 인물의 기록을 읽을 수 없습니다(파일이 짧거나 손상되었습니다).")
                       .arg(name)
                       .arg(person);
    return {};
}

int personMapModel(const QString &folder, int person, QString *problem)
{
    const QByteArray record = personRecordBytes(folder, person, problem);
    // Read unsigned, so a model is 0..255 and -1 stays free for a failed read.
    return record.isEmpty() ? -1 : quint8(record[15]);
}

QImage modelSprite(const QString &folder, int model, int facing, int frame, QString *problem)
{
    if (problem)
        problem->clear();
    const FacingSheet f = sheetForFacing(facing);
    // A negative model gives a transparent frame without reading; otherwise the sheet is entry 2 ×
    // model + sheet, so model 3 facing west reads entry 7 and is mirrored.
    QImage indexed = model < 0
        ? indexedSprite({}, kUnitFrameWidth, kUnitFrameHeight)
        : unitFrameFromSheet(unitSheetBytes(folder, unitSheetEntry(model, f.sheet), problem), frame);
    if (f.mirrored)
        indexed = mirrorLeftRight(indexed);
    return keyedTransparent(indexed);
}

QImage personSprite(const QString &folder, int person, int facing, int frame, QString *problem)
{
    QString recordProblem;
    const int model = personMapModel(folder, person, &recordProblem);
    QImage sprite = modelSprite(folder, model, facing, frame, problem);
    // Set after modelSprite, which clears problem first; a record failure replaces any sheet
    // reason.
    if (problem && !recordProblem.isEmpty())
        *problem = recordProblem;
    return sprite;
}

void drawUnitSprite(QPainter &painter, QPoint mapPoint, const QImage &sprite)
{
    // Subtracting the foot (24, 56) puts the map point on the foot pixel: point (100, 200) draws
    // the frame from (76, 144).
    painter.drawImage(mapPoint - kUnitSpriteFoot, sprite);
}

} // namespace core::game
