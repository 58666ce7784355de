/*
 * Maps between stage cells and picture points on a diamond grid and finds the inner background
 * that a selected command names, loading its picture from the map archive. It also replays the
 * document's commands into per-person positions and draws their sprites. replayStage builds the
 * Stage that paintStage draws. The problem strings from innerBackground and paintStage are the
 * inputs that stageProblemText joins into one message. Archive reads report a problem string and
 * return empty data.
 */
#include "pickers/stage_map_model.h"

#include "core/game/e5_archive.h"
#include "core/game/game_files.h"
#include "core/game/unit_sprites.h"
#include "core/key_codec.h"
#include "core/tree_queries.h"
#include "pickers/scene_replay.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pickers {

using core::keyField;

// For example, cell (10, 5) gives (8·5+336, 4·15−200) = (376, −140); the 64-bit arithmetic and the
// ±2^24 clamp keep a cell near the int limits from wrapping.
QPoint stageMapPoint(QPoint cell)
{
    // Stored cells can be anything a 4-byte field holds: a far-off cell stays
    // far off the stage without overflowing the painter's coordinates.
    static constexpr qint64 kFar = qint64(1) << 24;
    const auto bounded = [](qint64 v) { return int(std::clamp(v, -kFar, kFar)); };
    const qint64 x = cell.x(), y = cell.y();
    return {bounded(8 * (x - y) + 336), bounded(4 * (x + y) - 200)};
}

QPoint stageCellAt(QPointF pos)
{
    // Inverts the diamond mapping after removing an offset: for pos (400, −124), u = 64 and v =
    // 76, so x = 216/16 = 13 and y = (76−52)/4 = 6.
    const qint64 u = roundHalfEven(pos.x() - 24 - 312);
    const qint64 v = roundHalfEven(pos.y() - 16 + 216);
    // Integer division truncates toward zero, as the stage's formula asks.
    const qint64 x = (u + 2 * v) / 16;
    const qint64 y = (v - 4 * x) / 4;
    return {int(x), int(y)};
}

std::optional<InnerBackground> findInnerBackground(const core::DocTree &tree, core::NodeId selected)
{
    core::NodeId walk = selected;
    // With no selection, or when menuFind finds nothing, there is no background; otherwise the key
    // of walk is read.
    if (walk == core::kNoNode || !core::menuFind(tree, walk, 1, 0x27, QString(), true))
        return std::nullopt;
    const QString &key = tree.key(walk);
    // A key names a background only when its field at 9 is 2 and its field at 33 is not 0xFFFF;
    // that field becomes the number.
    if (keyField(key, 9, 2) != 2 || keyField(key, 33, 2) == 0xFFFF)
        return std::nullopt;
    return InnerBackground{walk, keyField(key, 33, 2)};
}

QByteArray mapArchiveEntryAsStored(const QString &folder, int entry, QString *problem)
{
    const QString &name = kMapArchiveName;
    const QString path = core::game::gameFilePath(folder, name);
    QString why;
    QByteArray bytes;
    const core::game::E5Archive archive(path);
    // The directory is asked for only when the archive opened and the entry is not negative.
    const auto dir = archive.isOpen() && entry >= 0 ? archive.directory(entry) : std::nullopt;
    const qint64 dirPos = core::game::kE5DirectoryOffset + core::game::kE5DirectoryStride * qint64(entry);
    // The checks run in order and the first failure sets the reason: the archive is not open,
    // there is no directory entry, the size is out of range, or the read is short.
    if (!archive.isOpen()) {
        why = core::game::e5OpenFailureMessage(path, name);
    } else if (!dir) {
        // A missing entry is blamed on a short file when its directory record would end past the
        // file's size; otherwise it is blamed on a bad directory record.
        why = entry < 0 || dirPos + core::game::kE5DirectoryStride > archive.fileSize()
            ? QStringLiteral("%1 파일에 %2번 항목이 없습니다(파일이 짧습니다).").arg(name).arg(entry)
            : core::game::e5StatusMessage(core::game::E5Status::BadDirectory, name, entry, dirPos);
    } else if (dir->unpackedSize <= 0 || dir->unpackedSize > core::game::kE5MaxUnpackedSize) {
        why = QStringLiteral("%1 파일의 %2번 항목 크기(%3바이트)가 잘못되었습니다.")
                  .arg(name)
                  .arg(entry)
                  .arg(dir->unpackedSize);
    } else {
        QFile file(path);
        // Reads unpackedSize bytes from the entry's offset without unpacking them; a failed open
        // or seek leaves bytes empty, and the size check below reports that.
        if (file.open(QIODevice::ReadOnly) && file.seek(dir->offset))
            bytes = file.read(dir->unpackedSize);
        if (bytes.size() < dir->unpackedSize)
            why = QStringLiteral("%1 파일의 %2번 항목이 파일 끝에서 잘렸습니다(%3바이트 중 %4바이트).")
                      .arg(name)
                      .arg(entry)
                      .arg(dir->unpackedSize)
                      .arg(bytes.size());
    }
    // The problem is written even when it is empty, so a caller's earlier text is cleared on
    // success.
    if (problem)
        *problem = why;
    return why.isEmpty() ? bytes : QByteArray();
}

StageBackground innerBackground(const QString &folder, int mmap1Max, int number)
{
    StageBackground out;
    // The sum is taken in 64 bits so two large ints cannot overflow; mmap1Max 100 and number 5
    // give entry 105, and anything outside 0..0xFFFF is refused before the archive is opened.
    const qint64 entry = qint64(mmap1Max) + number;
    if (entry < 0 || entry > 0xFFFF) {
        out.problem = QStringLiteral("%1 파일에 %2번 항목이 없습니다.").arg(kMapArchiveName).arg(entry);
        return out;
    }
    const QByteArray bytes = mapArchiveEntryAsStored(folder, int(entry), &out.problem);
    // A read failure keeps the archive's message and leaves the picture null.
    if (!out.problem.isEmpty())
        return out;
    // fromData detects the picture format from the bytes themselves.
    out.picture = QImage::fromData(bytes);
    if (out.picture.isNull())
        out.problem = QStringLiteral("%1 파일의 %2번 항목이 그림이 아닙니다.").arg(kMapArchiveName).arg(entry);
    return out;
}

Stage replayStage(const core::DocTree &tree, core::NodeId start, const QString &endKey)
{
    Stage stage(kStagePersons);
    // Commands apply in replay order, so a later command for a person overrides an earlier one.
    replayFrom(tree, start, endKey, [&](core::NodeId node, int code) {
        const QString &key = tree.key(node);
        switch (code) {
        case 0x30: {
            const int p = keyField(key, 9, 2);
            // Code 0x30 sets the position and direction outright, whether or not the person was on
            // stage; indexes at or past kStagePersons are ignored.
            if (p < kStagePersons)
                stage[p] = {keyField(key, 17, 4), keyField(key, 29, 4), keyField(key, 41, 2)};
            break;
        }
        case 0x31: {
            const int p = keyField(key, 17, 2);
            // Code 0x31 takes a person off only when the field at 9 is zero, by setting both
            // coordinates to -1.
            if (keyField(key, 9, 2) == 0 && p < kStagePersons)
                stage[p].x = stage[p].y = -1;
            break;
        }
        case 0x32: {
            const int mode = keyField(key, 9, 2), p = keyField(key, 17, 2);
            // Code 0x32 moves only a person already on stage, and only when the field at 9 is 0 or
            // 0xFFFF.
            if ((mode == 0 || mode == 0xFFFF) && p < kStagePersons && stage[p].onStage())
                stage[p] = {keyField(key, 37, 4), keyField(key, 49, 4), keyField(key, 61, 2)};
            break;
        }
        case 0x33: {
            const int p = keyField(key, 9, 2);
            // Code 0x33 changes only the direction, and only for a person on stage.
            if (p < kStagePersons && stage[p].onStage())
                stage[p].dir = keyField(key, 25, 2);
            break;
        }
        default:
            break;
        }
    });
    return stage;
}

void paintStage(QImage &map, const QString &folder, const Stage &stage, QStringList *problems)
{
    QPainter p(&map);
    for (int person = 0; person < int(stage.size()); ++person) {
        const StagePerson &s = stage[size_t(person)];
        if (!s.onStage())
            continue;
        // This is the formula of stageMapPoint, left unclamped in 64 bits so that the bounds test
        // below sees the true position.
        const qint64 px = 8 * (qint64(s.x) - s.y) + 336, py = 4 * (qint64(s.x) + s.y) - 200;
        // Variable coordinates land far off the picture: nothing to draw.
        if (px < -64 || py < -64 || px > map.width() + 64 || py > map.height() + 64)
            continue;
        QString problem;
        core::game::drawUnitSprite(p, QPoint(int(px), int(py)),
                                   core::game::personSprite(folder, person, s.dir, 0, &problem));
        // Each distinct problem text is kept once, in the order it was first seen, even when many
        // persons share it.
        if (problems && !problem.isEmpty() && !problems->contains(problem))
            problems->append(problem);
    }
}

QString stageProblemText(const QString &folder, const QString &background, const QStringList &sprites)
{
    QStringList lines;
    // Sections appear only for the kinds of problem given; the folder line and the closing line
    // are added only when at least one section appeared.
    if (!background.isEmpty())
        lines << QStringLiteral("내배경 그림을 읽을 수 없어 무대를 검게 보여 줍니다.") << background;
    if (!sprites.isEmpty()) {
        lines << QStringLiteral("인물 그림을 읽을 수 없어 보이지 않는 인물이 있습니다.");
        // Many persons may share one fault; a long list would hide the rest.
        constexpr int kShown = 5;
        // With 8 sprite problems, 5 are listed and one more line counts the other 3.
        lines << sprites.mid(0, kShown);
        if (sprites.size() > kShown)
            lines << QStringLiteral("… 외 %1건").arg(sprites.size() - kShown);
    }
    if (lines.isEmpty())
        return {};
    lines << QStringLiteral("게임 폴더: %1")
                 .arg(folder.isEmpty() ? QStringLiteral("(설정되지 않음)") : QDir::toNativeSeparators(folder));
    lines << QStringLiteral("좌표는 그대로 찍을 수 있습니다.");
    return lines.join(QStringLiteral("\r\n"));
}

int placingFacing(int listIndex)
{
    // Indexes 0, 1 and 2 map to themselves; any other index, such as -1 or 7, gives 3.
    return listIndex >= 0 && listIndex <= 2 ? listIndex : 3;
}

} // namespace pickers
