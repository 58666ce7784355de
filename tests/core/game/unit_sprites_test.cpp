/*
 * Tests the unit-sprite readers against a scratch game folder whose PMAPOBJ.e5 holds marked
 * sheets, where every pixel of a frame carries an index that names its entry and frame. Pure rules
 * (pose to frame, facing to sheet and mirror) are checked on their own. Reading from raw and
 * packed entries, the transparent fallbacks, person-model lookup through Data.e5 and drawing at a
 * map point then build on them. A final test truncates the archive at many sizes to show that each
 * sheet keeps its full size and either matches or reports a problem.
 */
#include "core/game/unit_sprites.h"

#include "core/game/sprite_palette.h"
#include "fixtures/game_folder_builder.h"
#include "fixtures/picker_fixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

using namespace core::game;
using namespace fixtures;

namespace {

// A game folder whose sprite archive holds eight marked models, odd sheets packed.
struct SpriteFolder
{
    SpriteFolder() { WriteFileBytes(QDir(game.folder()).filePath("PMAPOBJ.e5"), MarkedSpriteArchive(8, true)); }
    QString folder() const { return game.folder(); }
    ScopedGameFolder game;
};

} // namespace

// Pose 0 maps to frame 0; poses 1, 9, 17 and 18 map to their pose plus two, so pose 18 gives frame
// 20.
TEST(UnitSprites, PoseRule)
{
    EXPECT_EQ(poseFrame(0), 0);
    EXPECT_EQ(poseFrame(1), 3);
    EXPECT_EQ(poseFrame(9), 11);
    EXPECT_EQ(poseFrame(17), 19);
    EXPECT_EQ(poseFrame(18), 20);
}

TEST(UnitSprites, FacingRule)
{
    struct Row { int facing, sheet; bool mirrored; };
    // Facing 0 and 3 use sheet 1 and facings 1 and 2 use sheet 0, with 1 and 3 mirrored; the
    // out-of-range 0xFFFF falls back to sheet 0 unmirrored.
    for (const Row r : {Row{0, 1, false}, Row{1, 0, true}, Row{2, 0, false}, Row{3, 1, true}, Row{0xFFFF, 0, false}}) {
        EXPECT_EQ(sheetForFacing(r.facing).sheet, r.sheet) << r.facing;
        EXPECT_EQ(sheetForFacing(r.facing).mirrored, r.mirrored) << r.facing;
    }
}

TEST(UnitSprites, FramesFromRawAndPackedSheets)
{
    SpriteFolder f;
    for (int entry : {14, 15}) { // 14 raw, 15 packed
        const QImage sheet = unitSpriteSheet(f.folder(), entry);
        // A sheet is 48 by 1280, that is 20 frames of 64 rows, so frame f starts at row 64 * f.
        ASSERT_EQ(sheet.size(), QSize(48, 1280));
        EXPECT_EQ(sheet.pixelIndex(0, 64 * 3), MarkedSpriteIndex(entry, 3)) << entry;
        for (int frame : {0, 3, 19}) {
            const QImage img = unitSpriteFrame(f.folder(), entry, frame);
            ASSERT_EQ(img.size(), QSize(48, 64));
            EXPECT_EQ(img.pixelIndex(0, 0), MarkedSpriteIndex(entry, frame)) << entry << " " << frame;
            EXPECT_EQ(img.pixelIndex(23, 63), MarkedSpriteIndex(entry, frame));
            // Marked frames fill only columns 0..23; column 24 must still be index 0, the
            // transparent index.
            EXPECT_EQ(img.pixelIndex(24, 0), 0);
        }
    }
}

TEST(UnitSprites, MissingArchiveAndFramesPastTheSheetAreTransparent)
{
    SpriteFolder f;
    // Frame 20 lies just past the last frame, 19, and must come back as a blank 48 by 64 frame.
    const QImage past = unitSpriteFrame(f.folder(), 14, poseFrame(18));
    ASSERT_EQ(past.size(), QSize(48, 64));
    EXPECT_EQ(past.pixelIndex(0, 0), 0);
    EXPECT_EQ(unitSpriteFrame(QDir(f.folder()).filePath("nowhere"), 0, 0).pixelIndex(0, 0), 0);
    // Entry -1 still yields a buffer of full sheet size.
    EXPECT_EQ(unitSheetBytes(f.folder(), -1).size(), kUnitSheetBytes);
}

TEST(UnitSprites, PersonModelFromTheDataArchive)
{
    SpriteFolder f;
    EXPECT_EQ(personMapModel(f.folder(), 7), 7);   // the demo persons have model p % 8
    EXPECT_EQ(personMapModel(f.folder(), 15), 7);
    // A person number past the data gives -1, as does any person once Data.e5 is gone.
    EXPECT_EQ(personMapModel(f.folder(), 1024), -1);
    QFile::remove(f.game.path("Data.e5"));
    EXPECT_EQ(personMapModel(f.folder(), 7), -1);
    EXPECT_EQ(qAlpha(personSprite(f.folder(), 7, 2).pixel(0, 0)), 0);
}

TEST(UnitSprites, PersonSpriteFollowsTheFacing)
{
    SpriteFolder f;
    const QColor south = spritePalette()[MarkedSpriteIndex(14, 0)];
    const QColor north = spritePalette()[MarkedSpriteIndex(15, 0)];
    struct Row { int facing; QColor colour; bool mirrored; };
    for (const Row r : {Row{2, south, false}, Row{1, south, true}, Row{0, north, false}, Row{3, north, true}}) {
        const QImage img = personSprite(f.folder(), 7, r.facing);
        // Mirroring moves the opaque left half to the right, so column 47 is opaque and column 0
        // clear.
        const int opaqueX = r.mirrored ? 47 : 0, clearX = r.mirrored ? 0 : 47;
        EXPECT_EQ(img.pixelColor(opaqueX, 10), r.colour) << r.facing;
        EXPECT_EQ(qAlpha(img.pixel(clearX, 10)), 0) << r.facing;
    }
}

TEST(UnitSprites, DrawPutsTheFootOnTheMapPoint)
{
    SpriteFolder f;
    QImage map(200, 200, QImage::Format_RGB32);
    map.fill(Qt::white);
    {
        QPainter p(&map);
        drawUnitSprite(p, QPoint(100, 100), personSprite(f.folder(), 7, 2));
    }
    const QColor body = spritePalette()[MarkedSpriteIndex(14, 0)];
    // Frame pixel (0, 0) lands at (76, 44), so the map point sits 24 columns in from the frame's
    // left and 56 rows down from its top.
    EXPECT_EQ(map.pixelColor(76, 44), body);             // frame pixel (0, 0)
    EXPECT_EQ(map.pixelColor(75, 44), QColor(Qt::white)); // left of the frame
    EXPECT_EQ(map.pixelColor(100, 100), QColor(Qt::white)); // right half is transparent
    EXPECT_EQ(map.pixelColor(99, 100), body);
}

TEST(UnitSprites, MirrorIsLeftRight)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setPixel(0, 1, qRgb(1, 2, 3));
    const QImage m = mirrorLeftRight(img);
    // Column x moves to width - 1 - x: in a 3-wide image column 0 becomes column 2.
    EXPECT_EQ(m.pixel(2, 1), qRgb(1, 2, 3));
    EXPECT_EQ(m.pixel(0, 1), qRgb(0, 0, 0));
}

// A sprite archive cut at every byte: each sheet either reads whole and right
// or says why, and always comes back at its full size.
TEST(UnitSprites, AnArchiveCutAnywhereGivesTheSheetOrSaysWhy)
{
    ScopedGameFolder game;
    const QString path = QDir(game.folder()).filePath("PMAPOBJ.e5");
    const QByteArray whole = MarkedSpriteArchive(1, true); // entry 0 raw, entry 1 packed
    const QByteArray sheets[] = {MarkedSpriteSheet(0), MarkedSpriteSheet(1)};
    int told = 0;
    // Every cut size is tried through the first 2048 bytes, then every 97th, up to the whole file.
    for (qsizetype size = 0; size <= whole.size(); size += size < 2048 ? 1 : 97) {
        WriteFileBytes(path, whole.left(size));
        for (int entry : {0, 1}) {
            QString problem;
            const QByteArray sheet = unitSheetBytes(game.folder(), entry, &problem);
            ASSERT_EQ(sheet.size(), kUnitSheetBytes) << size;
            if (problem.isEmpty())
                ASSERT_EQ(sheet, sheets[entry]) << "cut at " << size << ", entry " << entry;
            else
                ASSERT_TRUE(problem.contains("PMAPOBJ.e5")) << problem.toStdString();
            told += !problem.isEmpty();
        }
    }
    // At least one cut must have been reported, so a problem does get through at some size.
    EXPECT_GT(told, 0);
    // Restoring the whole file afterwards shows the packed entry reads correctly again with no
    // problem set.
    WriteFileBytes(path, whole);
    QString problem;
    EXPECT_EQ(unitSheetBytes(game.folder(), 1, &problem), sheets[1]);
    EXPECT_TRUE(problem.isEmpty());
}
