/*
 * Tests the stage map picker at two levels. The StageMapModel tests call the free functions
 * directly: stageMapPoint and stageCellAt convert between cells and view pixels,
 * findInnerBackground picks the background record a node stands under, replayStage plays the
 * person commands before the edited node to build the stage, and innerBackground reads a
 * background picture from mmap.e5. StageMapTest opens the real dialog over a game folder with
 * pictures and a marked sprite archive, checking where persons are drawn, how clicks, keys and the
 * right button become a StageMapPick, and that unreadable archives give one message while the
 * picker still picks. The demo test repeats the stage check against the folder written by
 * writeDemoGameFolder under first-start settings.
 */
#include "pickers/stage_map_picker.h"

#include "core/game/demo_game_folder.h"
#include "core/game/e5_writer.h"
#include "core/game/sprite_palette.h"
#include "core/game/unit_sprites.h"
#include "pickers/map_view.h"
#include "picker_test_support.h"
#include "core/settings_defaults.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

using namespace pickers;
using fixtures::PickerRecord;
using pickertest::PickerDocument;


TEST(StageMapModel, CellsAndPoints)
{
    // The expected points fit (336 + 8(x − y), 200 + 4(x + y − 100)): a step in x moves 8 right
    // and 4 down, a step in y 8 left and 4 down; for (20, 5) that is 336 − 240 + 360 = 456 and 200
    // − 300 = −100.
    EXPECT_EQ(stageMapPoint({50, 50}), QPoint(336, 200));
    EXPECT_EQ(stageMapPoint({60, 40}), QPoint(496, 200));
    EXPECT_EQ(stageMapPoint({20, 5}), QPoint(456, -100));
    EXPECT_EQ(stageMapPoint({50, 51}), QPoint(328, 204));
    // stageCellAt inverts this: the view's corners give cells (4, 46), (43, 7), (53, 96) and (93,
    // 56), and (340, 204), four pixels off cell (50, 51)'s point, still resolves to that cell.
    const std::pair<QPointF, QPoint> cells[] = {
        {{336, 200}, {50, 50}}, {{0, 0}, {4, 46}},   {{639, 0}, {43, 7}},
        {{0, 399}, {53, 96}},   {{639, 399}, {93, 56}}, {{340, 204}, {50, 51}},
    };
    for (const auto &[pos, cell] : cells)
        EXPECT_EQ(stageCellAt(pos), cell) << pos.x() << "," << pos.y();
}

TEST(StageMapModel, InnerBackgroundIsTheNearestBackgroundBefore)
{
    PickerDocument doc;
    // An inner background numbered 4, then a nearer one numbered 1; the nearer one wins.
    doc.add(0x27, {{9, 2, 2}, {33, 2, 4}});
    const core::NodeId later = doc.add(0x27, {{9, 2, 2}, {33, 2, 1}});
    const core::NodeId edited = doc.add(0x30);
    const auto bg = findInnerBackground(doc.tree, edited);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->node, later);
    EXPECT_EQ(bg->number, 1);

    // Across a Scene, and only an inner background counts.
    const core::NodeId otherEnd = doc.addSecondScene();
    const core::NodeId there = doc.add(PickerRecord(0x30), otherEnd);
    EXPECT_EQ(findInnerBackground(doc.tree, there)->node, later);
    // A background with 3 at field 9 now stands nearest before the node; not being inner, it hides
    // the earlier inner one and nothing is found.
    doc.add(PickerRecord(0x27, {{9, 2, 3}, {33, 2, 1}}), there);
    EXPECT_FALSE(findInnerBackground(doc.tree, there));
    PickerDocument none;
    // A background numbered 0xFFFF gives no result either.
    none.add(0x27, {{9, 2, 2}, {33, 2, 0xFFFF}});
    EXPECT_FALSE(findInnerBackground(none.tree, none.add(0x30)));
}

TEST(StageMapModel, ReplayAppliesTheUnitCommandsUpToTheEditedNode)
{
    PickerDocument doc;
    const core::NodeId bg = doc.add(0x27, {{9, 2, 2}, {33, 2, 0}});
    doc.add(0x32, {{9, 2, 0}, {17, 2, 6}, {37, 4, 1}, {49, 4, 1}});           // 6 not on stage yet
    // Person 5 enters at (10, 20) with facing 2.
    doc.add(0x30, {{9, 2, 5}, {17, 4, 10}, {29, 4, 20}, {41, 2, 2}});
    doc.add(0x30, {{9, 2, 7}, {17, 4, 30}, {29, 4, 30}, {41, 2, 0}});
    // With 0xFFFF at field 9, this record moves the person in field 17, person 5, to (11, 21).
    doc.add(0x32, {{9, 2, 0xFFFF}, {17, 2, 5}, {37, 4, 11}, {49, 4, 21}, {61, 2, 1}});
    // Turns person 5 to facing 3, the value at field 25.
    doc.add(0x33, {{9, 2, 5}, {25, 2, 3}});
    doc.add(0x31, {{9, 2, 1}, {17, 2, 7}});                                   // zone mode: no change
    doc.add(0x32, {{9, 2, 1}, {17, 2, 7}, {37, 4, 2}, {49, 4, 2}});           // zone mode: no change
    doc.add(0x30, {{9, 2, 1024}, {17, 4, 3}, {29, 4, 3}});                    // a group
    doc.add(0x30, {{9, 2, 1028}, {17, 4, 3}, {29, 4, 3}});                    // past the stage
    // Replay stops at the node with this key, so neither person 5's removal here nor person 8's
    // entry after it is applied.
    const core::NodeId edited = doc.add(0x31, {{9, 2, 0}, {17, 2, 5}});
    doc.add(0x30, {{9, 2, 8}, {17, 4, 1}, {29, 4, 1}});

    const Stage stage = replayStage(doc.tree, bg, doc.tree.key(edited));
    // The stage always has kStagePersons slots, indexed by person number.
    ASSERT_EQ(stage.size(), size_t(kStagePersons));
    EXPECT_EQ(stage[5].x, 11);
    EXPECT_EQ(stage[5].y, 21);
    EXPECT_EQ(stage[5].dir, 3);
    EXPECT_EQ(stage[7].x, 30);
    EXPECT_FALSE(stage[6].onStage());
    EXPECT_TRUE(stage[1024].onStage());
    EXPECT_FALSE(stage[8].onStage());
    // With a key that no node carries, replay runs to the end, and the edited record's removal of
    // person 5 is applied.
    EXPECT_EQ(replayStage(doc.tree, bg, QStringLiteral("none"))[5].onStage(), false); // the disappearance plays
}

TEST(StageMapModel, StopInsideANestedListEndsOnlyThatList)
{
    PickerDocument doc;
    const core::NodeId bg = doc.add(0x27, {{9, 2, 2}, {33, 2, 0}});
    // A nested list: the 0x2E record holds the children added below, ended by the 0000 record.
    const core::NodeId block = doc.add(0x2E);
    doc.add(PickerRecord(0x30, {{9, 2, 1}, {17, 4, 1}, {29, 4, 1}}), block, core::Relation::LastChild);
    const core::NodeId edited = doc.add(PickerRecord(0x33, {{9, 2, 1}}), block, core::Relation::LastChild);
    doc.add(PickerRecord(0x30, {{9, 2, 2}, {17, 4, 1}, {29, 4, 1}}), block, core::Relation::LastChild);
    doc.add(QStringLiteral("0000"), block, core::Relation::LastChild);
    doc.add(0x30, {{9, 2, 3}, {17, 4, 1}, {29, 4, 1}});
    // Reaching the edited node ends only the block: person 1 before it is placed, person 2 after
    // it inside the block is not, and person 3 after the block is.
    const Stage stage = replayStage(doc.tree, bg, doc.tree.key(edited));
    EXPECT_TRUE(stage[1].onStage());
    EXPECT_FALSE(stage[2].onStage());
    EXPECT_TRUE(stage[3].onStage());
}

namespace {

struct StageMapTest : ::testing::Test
{
    // A game folder with pictures, so mmap.e5 and Data.e5 exist for the stage.
    fixtures::ScopedGameFolder game{[] {
        fixtures::GameFolderOptions o;
        o.withPictures = true;
        return o;
    }()};
    PickerDocument doc;
    // A one-point request placing person 7.
    workspace::StageMapRequest request{.twoPoint = false, .start = {}, .facingIndex = 0, .person = 7}; // model 7
    core::NodeId edited = core::kNoNode;

    StageMapTest()
    {
        // Replaces the sprite archive with a marked one whose sheet entries draw in colours
        // colour() can look up.
        fixtures::WriteFileBytes(QDir(game.folder()).filePath("PMAPOBJ.e5"), fixtures::MarkedSpriteArchive(8));
        // MMap1Max 0 makes inner background 1 read entry 1 of mmap.e5, the entry the messages
        // below name.
        core::writeINI("Setting", "MMap1Max", "0");
        doc.add(0x27, {{9, 2, 2}, {33, 2, 1}});
        doc.add(0x30, {{9, 2, 9}, {17, 4, 50}, {29, 4, 50}, {41, 2, 2}}); // person 9: model 1
        // The blank record being edited; ctx.node points at it, so the picker replays the stage up
        // to it.
        edited = doc.add(0x30);
        doc.ctx.node = edited;
    }

    std::optional<workspace::StageMapPick> run(workspace::EditContext &ctx, const std::function<void(QDialog &)> &act)
    {
        return pickertest::runPicker(&StageMapPicker::pick, ctx, request, act);
    }
    std::optional<workspace::StageMapPick> run(const std::function<void(QDialog &)> &act) { return run(doc.ctx, act); }

    static StageMapPicker &picker(QDialog &d) { return static_cast<StageMapPicker &>(d); }
    static void move(QDialog &d, QPoint pos)
    {
        // Same synchronous pointer move as the battle map tests, sent to the stage map view.
        QWidget *v = picker(d).mapView();
        QMouseEvent e(QEvent::MouseMove, pos, v->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    static void click(QDialog &d, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(picker(d).mapView(), b, {}, pos);
    }
    // Palette colour the marked sheet uses for a given entry, so a pixel tells which facing's
    // entry was drawn.
    static QColor colour(int entry) { return core::game::spritePalette()[fixtures::MarkedSpriteIndex(entry, 0)]; }
};

} // namespace

TEST_F(StageMapTest, NoInnerBackgroundTellsTheUser)
{
    PickerDocument other;
    // The only background has 3 at field 9, so there is no inner background and the picker refuses
    // before opening.
    other.add(0x27, {{9, 2, 3}, {33, 2, 1}});
    other.ctx.node = other.add(0x30);
    platform::ScriptedPrompts prompts;
    other.ctx.prompts = &prompts;
    EXPECT_EQ(run(other.ctx, [](QDialog &) { ADD_FAILURE(); }), std::nullopt);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "내배경을 찾을 수 없습니다.");
    EXPECT_EQ(prompts.messages[0].title, "Error!");
}

TEST_F(StageMapTest, ReplayedPersonsStandOnTheirCells)
{
    run([&](QDialog &d) {
        const QImage &map = picker(d).mapView()->picture();
        // The stage picture is the full 640 × 400 view, unscaled.
        EXPECT_EQ(map.size(), QSize(640, 400));
        // Person 9 faces south: sheet entry 2, opaque left half.
        EXPECT_EQ(map.pixelColor(336 - 24, 200 - 56), colour(2));
        // A sprite is 48 pixels wide, its left edge 24 left of the cell point and its top 56 above
        // it; the right-hand column at x = 359 must not carry the entry's colour.
        EXPECT_NE(map.pixelColor(336 + 23, 200 - 56), colour(2));
    });
}

TEST_F(StageMapTest, OnePointPicksCellAndFacing)
{
    request.facingIndex = 4; // the default facing is placed as west
    std::optional<workspace::StageMapPick> pick = run([&](QDialog &d) {
        EXPECT_EQ(picker(d).placeFacing(), 3);
        // (340, 204) resolves to cell (50, 51), whose point is (328, 204).
        move(d, {340, 204});
        EXPECT_EQ(d.windowTitle(), "(50, 51)");
        // West: sheet entry 15 mirrored, so the opaque half is on the right.
        const QImage shown = picker(d).composed();
        // The mirrored sprite's rightmost column is 328 − 24 + 47 = 351.
        EXPECT_EQ(shown.pixelColor(328 - 24 + 47, 204 - 56), colour(15));
        click(d, {340, 204});
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->first, QPoint(50, 51));
    EXPECT_EQ(pick->second, std::nullopt);
    // Facing 3 comes back from index 4, as placeFacing showed while the dialog was open.
    EXPECT_EQ(pick->facing, 3);

    // Reopens at the picked cell with facing index 3, which also gives facing 3; W and D then set
    // 0 and 1.
    request.start = pick->first;
    request.facingIndex = 3;
    pick = run([&](QDialog &d) {
        EXPECT_EQ(picker(d).placeFacing(), 3);
        QTest::keyClick(&d, Qt::Key_W);
        EXPECT_EQ(picker(d).placeFacing(), 0);
        QTest::keyClick(&d, Qt::Key_D);
        EXPECT_EQ(picker(d).placeFacing(), 1);
        // The click picks cell (50, 50) with the facing last set by a key.
        click(d, {336, 200});
    });
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->first, QPoint(50, 50));
    EXPECT_EQ(pick->facing, 1);
}

TEST_F(StageMapTest, RightButtonPicksNothing)
{
    // A right click cancels even when a start cell and facing are given.
    request.start = {1, 0};
    request.facingIndex = 2;
    EXPECT_EQ(run([&](QDialog &d) {
                  click(d, {336, 200}, Qt::RightButton);
                  EXPECT_FALSE(d.isVisible());
              }),
              std::nullopt);
}

TEST_F(StageMapTest, TwoPointsPickBothCorners)
{
    request.twoPoint = true;
    // Facing index −1 means no facing is picked, so facing comes back empty.
    request.facingIndex = -1;
    std::optional<workspace::StageMapPick> pick = run([&](QDialog &d) {
        click(d, {336, 200});
        EXPECT_TRUE(d.isVisible());
        // answer() already holds the first corner while the dialog waits for the second.
        ASSERT_TRUE(picker(d).answer());
        EXPECT_EQ(picker(d).answer()->first, QPoint(50, 50));
        // (496, 200) is cell (60, 40)'s point; the zone preview is drawn from the first corner to
        // the pointer.
        move(d, {496, 200});
        const QImage shown = picker(d).composed();
        // The zone's first edge runs from cell (50, 50) towards (60, 50).
        EXPECT_EQ(shown.pixelColor(stageMapPoint({55, 50})), QColor(255, 0, 0));
        click(d, {496, 200});
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->first, QPoint(50, 50));
    EXPECT_EQ(pick->second, QPoint(60, 40));
    EXPECT_EQ(pick->facing, std::nullopt);

    // Here the right button after the first corner closes with that corner kept and no second,
    // unlike the battle map rectangle, where it drops both.
    pick = run([&](QDialog &d) {
        click(d, {1, 1});
        click(d, {336, 200}, Qt::RightButton);
    });
    ASSERT_TRUE(pick); // the first corner stays picked
    // View pixel (1, 1) lies next to (0, 0), cell (4, 46), so x is 4.
    EXPECT_EQ(pick->first.x(), 4);
    EXPECT_EQ(pick->second, std::nullopt);
}

TEST_F(StageMapTest, CellsAsFarAsFourBytesReachStayFarOffAndOpenThePicker)
{
    // Points are clamped to ±2^24 on each axis.
    constexpr int kFar = 1 << 24;
    // x − y is far beyond an int here and clamps to kFar, while x + y = −1 gives 200 + 4(−1 − 100)
    // = −204 exactly, so the sum is not wrapped.
    EXPECT_EQ(stageMapPoint({INT_MAX, INT_MIN}), QPoint(kFar, -204));
    // x − y = 0 keeps 336; the sum lies far below any int and clamps to −kFar.
    EXPECT_EQ(stageMapPoint({INT_MIN, INT_MIN}), QPoint(336, -kFar));
    EXPECT_EQ(stageMapPoint({-1, 0x7FFFFFFF}), QPoint(-kFar, kFar));
    // A person placed that far, and boxes holding as much, still open the
    // picker and let a cell be picked.
    doc.add(fixtures::PickerRecord(0x30, {{9, 2, 7}, {17, 4, 0x7FFFFFFF}, {29, 4, -0x7FFFFFFF}, {41, 2, 1}}), edited);
    // The start cell is as far off, yet clicking (336, 200) still picks (50, 50).
    request.start = {INT_MAX, INT_MIN};
    const std::optional<workspace::StageMapPick> pick = run([&](QDialog &d) {
        move(d, {336, 200});
        click(d, {336, 200});
    });
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->first, QPoint(50, 50));
}


namespace {

QByteArray fileBytes(const QString &path)
{
    return fixtures::ReadFileBytes(path);
}

// The data offset of entry n of an archive held in memory.
qint64 entryOffset(const QByteArray &archive, int n)
{
    // The archive directory starts at byte 272 with 12-byte entries whose big-endian data offset
    // sits 8 bytes in; entry 1's offset is read from bytes 292 to 295.
    return *core::game::bytesToLongBE(archive, 272 + 12 * n + 8);
}

} // namespace

// Whatever of the stage cannot be read, the picker opens, says once which
// file and entry failed and in which folder, and still picks.
TEST_F(StageMapTest, UnreadableBackgroundsAndSpritesAreToldOnceAndThePickerStillPicks)
{
    const QString mmap = game.path("mmap.e5"), sprites = game.path("PMAPOBJ.e5");
    // cut keeps only the first size bytes, leaving a truncated archive.
    const auto cut = [](const QString &path, qint64 size) {
        fixtures::WriteFileBytes(path, fileBytes(path).left(size));
    };
    struct Case
    {
        const char *name;
        std::function<void()> spoil;
        QStringList says;
    };
    // Each case spoils one file; the first case of each group also checks the lead line saying
    // what the picker shows instead.
    const std::vector<Case> cases = {
        {"mmap missing", [&] { QFile::remove(mmap); },
         {"내배경 그림을 읽을 수 없어 무대를 검게 보여 줍니다.", "mmap.e5 파일이 없습니다."}},
        {"mmap a folder", [&] { QFile::remove(mmap); QDir().mkpath(mmap); },
         {"mmap.e5 파일 자리에 폴더가 있습니다."}},
        {"mmap directory short", [&] { cut(mmap, 272 + 12); }, {"mmap.e5 파일에 1번 항목이 없습니다"}},
        {"mmap entry cut", [&] { cut(mmap, entryOffset(fileBytes(mmap), 1) + 10); },
         {"mmap.e5 파일의 1번 항목이 파일 끝에서 잘렸습니다"}},
        {"mmap entry no picture",
         [&] {
             using core::game::E5StoredEntry;
             fixtures::WriteFileBytes(mmap, core::game::buildE5Archive(
                                                {E5StoredEntry::raw(QByteArray(16, 'a')),
                                                 E5StoredEntry::raw(QByteArray("not a picture"))},
                                                core::game::identityDictionary()));
         },
         {"mmap.e5 파일의 1번 항목이 그림이 아닙니다."}},
        {"sprites missing", [&] { QFile::remove(sprites); },
         {"인물 그림을 읽을 수 없어 보이지 않는 인물이 있습니다.", "PMAPOBJ.e5 파일이 없습니다."}},
        {"sprite directory short", [&] { cut(sprites, 272 + 12 * 2); },
         {"PMAPOBJ.e5 파일에 2번 항목이 없습니다", "PMAPOBJ.e5 파일에 15번 항목이 없습니다"}},
        {"sprite sheet cut", [&] { cut(sprites, entryOffset(fileBytes(sprites), 2) + 100); },
         {"PMAPOBJ.e5 파일의 2번 항목이 짧습니다(61440바이트 중 100바이트)",
          "PMAPOBJ.e5 파일의 15번 항목이 짧습니다(61440바이트 중 0바이트)"}},
        {"packed sheet damaged",
         [&] {
             // The packed form of the marked archive; filling from entry 15's data to the end with
             // 0xFF keeps the directory readable but the entry cannot be unpacked.
             QByteArray a = fixtures::MarkedSpriteArchive(8, true);
             const qint64 at = entryOffset(a, 15);
             a.replace(at, a.size() - at, QByteArray(a.size() - at, char(0xFF)));
             fixtures::WriteFileBytes(sprites, a);
         },
         {"PMAPOBJ.e5 파일의 15번 항목을 풀 수 없습니다"}},
        {"data file missing", [&] { QFile::remove(game.path("Data.e5")); },
         {"인물 그림을 읽을 수 없어", "Data.e5 파일이 없습니다."}},
    };
    // Whole copies are read once so each case can start from intact files.
    const QByteArray goodMap = fileBytes(mmap), goodSprites = fileBytes(sprites), goodData = fileBytes(game.path("Data.e5"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(mmap).removeRecursively();  // where a case left a folder in the file's place
        fixtures::WriteFileBytes(mmap, goodMap);
        fixtures::WriteFileBytes(sprites, goodSprites);
        fixtures::WriteFileBytes(game.path("Data.e5"), goodData);
        c.spoil();
        platform::ScriptedPrompts prompts;
        doc.ctx.prompts = &prompts;
        bool shown = false;
        const std::optional<workspace::StageMapPick> pick = run([&](QDialog &d) {
            shown = true;
            EXPECT_EQ(picker(d).mapView()->picture().size(), QSize(640, 400));
            // A turns the person being placed and builds its sprite again from the same broken
            // files; the single message checked below shows no second report.
            QTest::keyClick(&d, Qt::Key_A); // the sprite built again says nothing more
            click(d, {336, 200});
        });
        EXPECT_TRUE(shown);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->first, QPoint(50, 50));
        // One message per opening however many reads failed; cases with two failures list both in
        // it.
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString text = prompts.messages[0].text;
        for (const QString &s : c.says)
            EXPECT_TRUE(text.contains(s)) << text.toStdString() << "\n  lacks " << s.toStdString();
        // Every message also names the game folder in native form.
        EXPECT_TRUE(text.contains("게임 폴더: " + QDir::toNativeSeparators(game.folder()))) << text.toStdString();
        EXPECT_EQ(prompts.messages[0].title, "Error!");
    }
    // Every file whole again: nothing to say.
    QDir(mmap).removeRecursively();
    fixtures::WriteFileBytes(mmap, goodMap);
    fixtures::WriteFileBytes(sprites, goodSprites);
    fixtures::WriteFileBytes(game.path("Data.e5"), goodData);
    platform::ScriptedPrompts prompts;
    doc.ctx.prompts = &prompts;
    // With all files whole, the picker opens without a prompt.
    run([&](QDialog &d) { click(d, {336, 200}); });
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(StageMapTest, AMissingSpriteArchiveIsOneMessageHoweverManyPersonsStand)
{
    // 400 persons spread over x 30 to 69 and y 30 to 39 with every facing, each needing the
    // missing sprite archive.
    for (int p = 0; p < 400; ++p)
        doc.add(PickerRecord(0x30, {{9, 2, p}, {17, 4, 30 + p % 40}, {29, 4, 30 + p / 40}, {41, 2, p % 4}}), edited);
    QFile::remove(game.path("PMAPOBJ.e5"));
    platform::ScriptedPrompts prompts;
    doc.ctx.prompts = &prompts;
    run([&](QDialog &d) {
        // Each facing key and the move rebuild the placed sprite, yet the archive is still
        // reported only once.
        for (Qt::Key k : {Qt::Key_W, Qt::Key_D, Qt::Key_S})
            QTest::keyClick(&d, k);
        move(d, {336, 200});
    });
    ASSERT_EQ(prompts.messages.size(), 1);
    // PMAPOBJ.e5 is named once in the text, not once per person.
    EXPECT_EQ(prompts.messages[0].text.count("PMAPOBJ.e5"), 1) << prompts.messages[0].text.toStdString();
}

// The folder the editor writes when no game folder is set, read with the
// settings a first start writes: every inner background the settings list
// shows a stage, and the demo persons stand on it.
TEST(StageMapDemo, TheDemoGameFolderShowsAStageForEveryInnerBackground)
{
    // The scoped folder gives this test its own settings, filled with every first-start default.
    fixtures::ScopedGameFolder settings;
    for (const core::SettingDefault &d : core::settingDefaults())
        core::writeINI(d.section, d.key, d.value);
    QTemporaryDir dir;
    const QString demo = dir.filePath("demo");
    // Writes the demo game files into a temporary folder and points the game folder setting at it.
    ASSERT_TRUE(core::game::writeDemoGameFolder(demo));
    core::writeINI("Folder", "Path", demo);
    // MMap2Max is used as the count of inner backgrounds: the loop tries the first two, the middle
    // one and the last.
    const int inner = core::readINI("Setting", "MMap2Max").toInt();
    ASSERT_GT(inner, 0);
    const workspace::StageMapRequest request{.twoPoint = false, .start = {}, .facingIndex = 2, .person = 3};
    for (int n : {0, 1, inner / 2, inner - 1}) {
        SCOPED_TRACE(n);
        PickerDocument doc;
        doc.add(0x27, {{9, 2, 2}, {33, 2, n}});
        doc.add(0x30, {{9, 2, 5}, {17, 4, 50}, {29, 4, 50}, {41, 2, 2}});
        doc.ctx.node = doc.add(0x30);
        platform::ScriptedPrompts prompts;
        doc.ctx.prompts = &prompts;
        pickertest::runPicker(&StageMapPicker::pick, doc.ctx, request, [&](QDialog &d) {
            const QImage map = static_cast<StageMapPicker &>(d).mapView()->picture();
            ASSERT_EQ(map.size(), QSize(640, 400));
            int lit = 0;
            // Samples every fourth pixel, 160 × 100 = 16000 samples, of which more than 14400 must
            // have grey above 40.
            for (int y = 0; y < map.height(); y += 4)
                for (int x = 0; x < map.width(); x += 4)
                    lit += qGray(map.pixel(x, y)) > 40;
            EXPECT_GT(lit, 160 * 100 * 9 / 10); // nearly every pixel shows the stage
            // Person 5 stands on cell (50, 50): its sprite covers the floor there.
            const QImage floor = innerBackground(demo, core::readINI("Setting", "MMap1Max").toInt(), n)
                                     .picture.convertToFormat(map.format());
            int covered = 0;
            // A 48 × 64 box around cell (50, 50)'s point (336, 200), from 56 above to 8 below;
            // over 100 pixels differing from the bare floor means the sprite was drawn.
            for (int y = 200 - 56; y < 200 + 8; ++y)
                for (int x = 336 - 24; x < 336 + 24; ++x)
                    covered += map.pixel(x, y) != floor.pixel(x, y);
            EXPECT_GT(covered, 100);
        });
        // The demo folder must open without any message.
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.value(0).text.toStdString();
    }
}

// A background archive cut at every byte, and one whose entry declares a huge
// size: the stage either shows the stored picture or says which file and
// entry could not be read; never a picture from a cut entry.
TEST(StageMapModel, ABackgroundArchiveCutAnywhereGivesThePictureOrSaysWhy)
{
    fixtures::ScopedGameFolder game;
    const QString path = QDir(game.folder()).filePath("mmap.e5");
    // A 24 × 16 solid picture stored as PNG in entry 1, after a one-byte entry 0.
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    const QByteArray whole = core::game::buildE5Archive(
        {core::game::E5StoredEntry::raw("x"), core::game::E5StoredEntry::raw(png)}, core::game::identityDictionary());
    int shown = 0;
    // Every prefix of the archive, from 0 bytes to the whole file, is written as mmap.e5 in turn.
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        fixtures::WriteFileBytes(path, whole.left(size));
        // MMap1Max 0 and number 1 read entry 1.
        const StageBackground bg = innerBackground(game.folder(), 0, 1);
        if (bg.problem.isEmpty()) {
            // A picture, when given, must equal the stored one exactly, never part of it.
            ASSERT_EQ(bg.picture.convertToFormat(QImage::Format_RGB32), picture) << size;
            ++shown;
        } else {
            ASSERT_TRUE(bg.problem.contains("mmap.e5")) << bg.problem.toStdString();
            ASSERT_TRUE(bg.picture.isNull()) << size;
        }
    }
    // Exactly one of the lengths yields the picture.
    EXPECT_EQ(shown, 1);
    // Whole archives whose entry 1 declares a size of 0, −1, INT_MAX or one byte more than the
    // PNG; each must be refused, naming mmap.e5.
    for (const qint32 declared : {qint32(0), qint32(-1), INT_MAX, qint32(png.size() + 1)}) {
        fixtures::WriteFileBytes(path, core::game::buildE5Archive({core::game::E5StoredEntry::raw("x"), {png, declared}},
                                                                  core::game::identityDictionary()));
        const StageBackground bg = innerBackground(game.folder(), 0, 1);
        EXPECT_TRUE(bg.picture.isNull()) << declared;
        EXPECT_TRUE(bg.problem.contains("mmap.e5")) << declared;
    }
}
