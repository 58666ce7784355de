/*
 * Drives the battle map picker dialog and checks what it returns, what it draws and what it tells
 * the user. ArmyMapTest writes a 480 × 480 map into a scoped game folder and opens the picker
 * through runPicker on a request whose mode selects one-cell, rectangle or marker behaviour. The
 * act callback runs while the dialog is open and sends clicks, keys and pointer moves to its map
 * view. Refusal cases swap in ScriptedPrompts so messages are recorded instead of shown.
 * WholeRunTest goes through workspace::runWholeArmyPlacement instead, checking that placements
 * made in the dialog are written into the tree's record keys, listed in doc.records and counted in
 * doc.marks.
 */
#include "pickers/battle_map_picker.h"

#include "core/key_codec.h"
#include "core/settings.h"
#include "pickers/map_view.h"
#include "picker_test_support.h"
#include "platform/prompts.h"
#include "workspace/edit_dispatch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace pickers;
using pickertest::PickerDocument;
using pickertest::runPicker;
using workspace::BattleMapPick;
using workspace::BattleMapRequest;

namespace {

// A game folder with a 480 x 480 battle map 7 (10 x 10 cells; half size on
// the offscreen screen) and a document that names it.
struct ArmyMapTest : ::testing::Test
{
    fixtures::ScopedGameFolder game;
    PickerDocument doc;
    BattleMapRequest request;

    ArmyMapTest()
    {
        // At 480 pixels across, the map's 10 cells are 48 pixels each; the picker halves that to
        // 24 on screen, which at() and every pixel check below rely on.
        fixtures::WriteBattleMap(game.folder(), 7, {480, 480});
        doc.addBattleMap(7);
    }

    // Opens the picker with this fixture's request; act runs while the dialog is up, and the
    // result is empty when the user cancels or the picker refuses to open.
    std::optional<BattleMapPick> run(workspace::EditContext &ctx, const std::function<void(QDialog &)> &act)
    {
        return runPicker(&BattleMapPicker::pick, ctx, request, act);
    }
    std::optional<BattleMapPick> run(const std::function<void(QDialog &)> &act) { return run(doc.ctx, act); }

    // The dialog that runPicker hands to act is the BattleMapPicker itself, so the cast reaches
    // its map view.
    static MapView *view(QDialog &d) { return static_cast<BattleMapPicker &>(d).mapView(); }
    // The centre of a cell on the shown map at scale 2.
    static QPoint at(int x, int y) { return {24 * x + 12, 24 * y + 12}; }
    // Clicks at the centre of a cell, e.g. cell (6, 2) lands on view pixel (156, 60), so tests can
    // name cells instead of pixels.
    static void click(QDialog &d, QPoint cell, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(view(d), b, {}, at(cell.x(), cell.y()));
    }
    static void key(QDialog &d, Qt::Key k) { QTest::keyClick(&d, k); }
    // A pointer move as the window system delivers it (QTest::mouseMove sends
    // nothing when the pointer already stands there).
    static void move(QDialog &d, QPoint pos)
    {
        // Local and global positions come from the same view; sendEvent delivers the event
        // synchronously, so the title and overlay have already changed when move returns.
        QMouseEvent e(QEvent::MouseMove, pos, view(d)->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(d), &e);
    }
};

} // namespace

TEST_F(ArmyMapTest, NoBattleMapTellsTheUserAndPicksNothing)
{
    // A document set up with addBattleMap(3, 1) gives the picker no battle map to use, so it must
    // refuse with one exclamation prompt before any dialog is shown.
    PickerDocument other;
    other.addBattleMap(3, 1);
    request.mode = 4;
    request.x0 = 5;
    platform::ScriptedPrompts prompts;
    other.ctx.prompts = &prompts;
    // The shown flag proves act never ran, i.e. no dialog was opened.
    bool shown = false;
    EXPECT_EQ(run(other.ctx, [&](QDialog &) { shown = true; }), std::nullopt);
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "전장 맵을 찾을 수 없습니다.");
    EXPECT_EQ(prompts.messages[0].title, "Error!");
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Exclamation);
}

// A map picture that cannot be shown is refused with what is wrong with it
// and the folder it was looked for in, so a wrong game folder shows.
TEST_F(ArmyMapTest, AMapPictureThatCannotBeShownIsRefusedWithWhatIsWrongAndWhere)
{
    // The message names the Map folder with native separators, the form the user sees in the file
    // system.
    const QString mapFolder = QDir::toNativeSeparators(game.path("Map"));
    // Map 13 is looked for as M013.JPG, the number padded to three digits.
    const QString file = game.path("Map/M013.JPG");
    // Lowers the reader's allocation limit for one case.
    struct Limit
    {
        // Captured by the member initializer before the constructor body lowers the limit, so the
        // destructor can put the old value back.
        int old = QImageReader::allocationLimit();
        explicit Limit(int mb) { QImageReader::setAllocationLimit(mb); }
        ~Limit() { QImageReader::setAllocationLimit(old); }
    };
    // Kept in an optional so only the size-limit case lowers the limit, and reset() restores it
    // after that run.
    std::optional<Limit> limit;
    struct Case
    {
        const char *name;
        std::function<void()> make;
        QString first; // the first line; the second names the folder
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, "전장 맵 그림 파일(M013.JPG)이 없습니다."},
        {"a folder", [&] { QDir().mkpath(file); }, "전장 맵 그림 파일(M013.JPG)이 파일이 아니라 폴더입니다."},
        {"no picture", [&] { fixtures::WriteFileBytes(file, "not a picture"); },
         "전장 맵 그림 파일(M013.JPG)이 그림 파일이 아닙니다(손상되었거나 다른 형식입니다)."},
        {"over the image size limit",
         [&] {
             fixtures::WriteBattleMap(game.folder(), 13, {1024, 1024});
             // A 1 MB limit is too small for the 1024 × 1024 picture, so the reader refuses it and
             // the message reports both the size and the limit.
             limit.emplace(1);
         },
         "전장 맵 그림 파일(M013.JPG)이 1024 × 1024 픽셀로 그림 크기 한도(1MB)를 넘어 읽을 수 없습니다."},
        {"one pixel", [&] { fixtures::WriteBattleMap(game.folder(), 13, {1, 1}); },
         "전장 맵 그림 파일(M013.JPG)이 1 × 1 픽셀로 너무 작아 보여 줄 수 없습니다(1/2로 줄여 보여 주므로 가로와 "
         "세로가 2픽셀 이상이어야 합니다)."},
        {"one pixel high", [&] { fixtures::WriteBattleMap(game.folder(), 13, {480, 1}); },
         "전장 맵 그림 파일(M013.JPG)이 480 × 1 픽셀로 너무 작아 보여 줄 수 없습니다(1/2로 줄여 보여 주므로 가로와 "
         "세로가 2픽셀 이상이어야 합니다)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with neither a file nor a folder at the picture's path; the folder case
        // leaves a directory that QFile::remove alone cannot delete.
        QFile::remove(file);
        QDir(file).removeRecursively();
        c.make();
        PickerDocument other;
        other.addBattleMap(13);
        platform::ScriptedPrompts prompts;
        other.ctx.prompts = &prompts;
        // ADD_FAILURE in act fails the test if the dialog opens at all.
        EXPECT_EQ(run(other.ctx, [](QDialog &) { ADD_FAILURE(); }), std::nullopt);
        // Restored right after the run so later cases, and the final open, read pictures under the
        // normal limit.
        limit.reset();
        ASSERT_EQ(prompts.messages.size(), 1);
        // The refusal is two lines joined by CR LF: the case's reason, then the Map folder that
        // was searched.
        EXPECT_EQ(prompts.messages[0].text, c.first + "\r\n찾아본 폴더: " + mapFolder);
        EXPECT_EQ(prompts.messages[0].title, "Error!");
        EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Exclamation);
    }

    // The smallest map that leaves a shown pixel opens.
    fixtures::WriteBattleMap(game.folder(), 13, {2, 2});
    PickerDocument other;
    other.addBattleMap(13);
    platform::ScriptedPrompts prompts;
    other.ctx.prompts = &prompts;
    bool shown = false;
    run(other.ctx, [&](QDialog &d) {
        shown = true;
        // A 2 × 2 picture halves to 1 × 1, the smallest that still shows a pixel; the 1 × 1 and
        // 480 × 1 cases above would halve to zero in at least one direction.
        EXPECT_EQ(view(d)->picture().size(), QSize(1, 1));
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A game folder without a Map folder, or none at all, says so.
TEST_F(ArmyMapTest, AWrongOrUnsetGameFolderIsNamed)
{
    // A second game folder made with no Map folder inside, so the message adds that the folder is
    // missing.
    const QString elsewhere = game.makeSecondFolder({});
    struct Case
    {
        QString folder;
        QString text;
    };
    const Case cases[] = {
        {elsewhere, "전장 맵 그림 파일(M007.JPG)이 없습니다.\r\n찾아본 폴더: " +
                        QDir::toNativeSeparators(QDir(elsewhere).filePath("Map")) + " (이 폴더가 없습니다)"},
        {QString(), "전장 맵 그림 파일(M007.JPG)을 찾을 게임 폴더가 설정되어 있지 않습니다."},
    };
    for (const Case &c : cases) {
        // The game folder comes from the Folder/Path setting; an empty value counts as unset and
        // gets its own message with no folder line.
        core::writeINI("Folder", "Path", c.folder);
        platform::ScriptedPrompts prompts;
        // Fresh prompts for each case, so each case's messages are counted alone.
        doc.ctx.prompts = &prompts;
        EXPECT_EQ(run([](QDialog &) { ADD_FAILURE(); }), std::nullopt);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, c.text);
    }
}

TEST_F(ArmyMapTest, OneCellModesPickTheClickedCell)
{
    // Every mode listed here takes a single cell; mode 3, the rectangle, is tested on its own.
    for (int mode : {1, 2, 4, 5, 6}) {
        SCOPED_TRACE(mode);
        request.mode = mode;
        // Non-zero values in these other request fields must not leak into the one-cell result
        // checked below.
        request.x1 = request.sortieIndex = 3;
        const std::optional<BattleMapPick> pick = run([&](QDialog &d) {
            EXPECT_EQ(static_cast<BattleMapPicker &>(d).scale(), 2);
            EXPECT_EQ(d.windowTitle(), "맵 좌표 찍기");
            // Pixel (50, 23) on the half-size view is cell (50 / 24, 23 / 24) = (2, 0), which the
            // title then shows instead of the prompt title.
            move(d, QPoint(50, 23));
            EXPECT_EQ(d.windowTitle(), "(2, 0)");
            click(d, {6, 2});
            // A left click picks at once and closes the dialog.
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->first, QPoint(6, 2));
        EXPECT_EQ(pick->second, std::nullopt); // the sortie index box of mode 5 stays
        // run holds whole-list placements and stays empty for a single pick.
        EXPECT_TRUE(pick->run.empty());
    }
}

TEST_F(ArmyMapTest, RightButtonAndEscPickNothing)
{
    request.mode = 4;
    request.x0 = 1;
    for (bool useKey : {false, true})
        EXPECT_EQ(run([&](QDialog &d) {
                      // Both cancel paths must close the dialog and yield no pick.
                      useKey ? key(d, Qt::Key_Escape) : click(d, {5, 5}, Qt::RightButton);
                      EXPECT_FALSE(d.isVisible());
                  }),
                  std::nullopt);
}

TEST_F(ArmyMapTest, RectangleTakesTwoClicksInClickOrder)
{
    request.mode = 3;
    std::optional<BattleMapPick> pick = run([&](QDialog &d) {
        click(d, {9, 2});
        // Mode 3 asks for two corners, so the first click keeps the dialog open.
        EXPECT_TRUE(d.isVisible());
        // With the first corner at (9, 2) and the pointer over (4, 7), the preview spans columns 4
        // to 9: left edge at 24 × 4 = 96, right edge at 24 × 10 − 1 = 239, both checked on row
        // 120, inside rows 2 to 7.
        move(d, at(4, 7));
        // The rectangle follows the pointer: its edge lies on the line
        // between cells 3 and 4 across.
        const QImage shown = view(d)->composed();
        EXPECT_EQ(shown.pixelColor(24 * 4, 24 * 5), QColor(0, 255, 0));
        EXPECT_EQ(shown.pixelColor(24 * 10 - 1, 24 * 5), QColor(0, 255, 0));
        click(d, {4, 7});
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(pick);
    // Corners come back in click order, not normalised: (9, 2) first although it is the right-hand
    // one.
    EXPECT_EQ(pick->first, QPoint(9, 2));
    EXPECT_EQ(pick->second, QPoint(4, 7));

    // A right click after the first corner picks nothing at all.
    pick = run([&](QDialog &d) {
        click(d, {9, 2});
        click(d, {4, 7}, Qt::RightButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(pick, std::nullopt);
}

TEST_F(ArmyMapTest, ReplayedMarkersShowOnTheShownMap)
{
    // A placement record whose fields at 21 and 33 hold cell (2, 3) draws the red marker; the
    // request's unit positions draw orange and its x0, y0 draw yellow.
    doc.add(0x4B, {{9, 4, 1}, {21, 4, 2}, {33, 4, 3}});
    request.mode = 1;
    request.unitNames = {"갑", "無", "을"};
    request.unitX = {1, 0, 5};
    request.unitY = {1, 0, 5};
    request.x0 = 5;
    request.y0 = 5;
    run([&](QDialog &d) {
        // shownMap is the half-size picture with the markers already drawn in, 240 × 240.
        const QImage &shown = static_cast<BattleMapPicker &>(d).shownMap();
        EXPECT_EQ(shown.size(), QSize(240, 240));
        EXPECT_EQ(shown.pixelColor(at(2, 3)), QColor(255, 0, 0));
        EXPECT_EQ(shown.pixelColor(at(1, 1)), QColor(255, 127, 0));
        EXPECT_EQ(shown.pixelColor(at(5, 5)), QColor(255, 255, 0));
        // The second unit sits at (0, 0), and no orange marker may be drawn there.
        EXPECT_NE(shown.pixelColor(at(0, 0)), QColor(255, 127, 0));
        key(d, Qt::Key_Escape);
    });
}

TEST_F(ArmyMapTest, MarkerEdgesStaySharpOnTheScaledMap)
{
    // Mode 4 frames the boxes' cell with a 6-pixel line centred on the cell
    // lines: pixels 141..146 across on the full map, three pixels shown.
    request.mode = 4;
    request.x0 = 3;
    request.y0 = 3;
    run([&](QDialog &d) {
        const QImage &shown = static_cast<BattleMapPicker &>(d).shownMap();
        // ground is the map's own colour at a cell away from the only marker at (3, 3).
        const QColor green(0, 255, 0), ground = shown.pixelColor(at(8, 8));
        ASSERT_NE(ground, green);
        int greens = 0;
        // Scans x = 60 to 83 along row 84 across the frame's left side near 72; any colour other
        // than green or ground would mean halving blended the line into its neighbours.
        for (int x = 24 * 3 - 12; x < 24 * 3 + 12; ++x) {
            const QColor c = shown.pixelColor(x, at(3, 3).y());
            EXPECT_TRUE(c == green || c == ground) << x << ": " << c.name().toStdString();
            greens += c == green;
        }
        // Six full-size pixels halve to exactly three.
        EXPECT_EQ(greens, 3);
        key(d, Qt::Key_Escape);
    });
}

namespace {

// Whole-list run from the pop-up command: a parent with three own-unit
// placements and the end node; the real picker answers, the workspace
// places.
struct WholeRunTest : ArmyMapTest
{
    core::NodeId parent = core::kNoNode;
    std::vector<core::NodeId> units;
    std::vector<QString> oldKeys;

    WholeRunTest()
    {
        // The parent record; three placements go in as its children with the end record last, and
        // the parent is selected before each run.
        parent = doc.add(0x2E);
        for (int i = 0; i < 3; ++i) {
            // Each placement starts at cell (5, 7) and has its own value 0, 1 or 2 at field 9.
            units.push_back(doc.add(fixtures::PickerRecord(0x4B, {{9, 4, i}, {21, 4, 5}, {33, 4, 7}}), parent,
                                    core::Relation::LastChild));
            // Keys are saved before any run so the edit records and unplaced units can be compared
            // with them.
            oldKeys.push_back(doc.tree.key(units.back()));
        }
        doc.add(QStringLiteral("0000"), parent, core::Relation::LastChild);
        doc.tree.setSelected(parent);
    }
    void runWhole(const std::function<void(QDialog &)> &act)
    {
        // The scoped run holds act for the picker that the command opens.
        pickertest::ScopedPickerRun run(act);
        workspace::runWholeArmyPlacement(doc.ctx);
    }
    QPoint cellOf(int i) const
    {
        // Reads a unit's cell back from its key: four bytes at field 21 for x and at field 33 for
        // y.
        const QString &k = doc.tree.key(units[size_t(i)]);
        return {core::keyField(k, 21, 4), core::keyField(k, 33, 4)};
    }
};

} // namespace

TEST_F(WholeRunTest, LastPlacementCommitsEveryUnit)
{
    runWhole([&](QDialog &d) {
        // 12 % 10 is column 2, so unit 0 goes to (2, 3).
        click(d, {12 % 10, 3});
        click(d, {1, 1});
        // After two of three placements the dialog stays open for the last unit.
        EXPECT_TRUE(d.isVisible());
        click(d, {2, 2});
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(cellOf(0), QPoint(2, 3));
    EXPECT_EQ(cellOf(1), QPoint(1, 1));
    EXPECT_EQ(cellOf(2), QPoint(2, 2));
    // One edit record per unit, in list order, each holding the key before and after.
    ASSERT_EQ(doc.records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.records[size_t(i)].node, units[size_t(i)]);
        EXPECT_EQ(doc.records[size_t(i)].oldKey, oldKeys[size_t(i)]);
        EXPECT_EQ(doc.records[size_t(i)].newKey, doc.tree.key(units[size_t(i)]));
        // Only the two cell fields change; the serial stays.
        QString expect = oldKeys[size_t(i)];
        // Field 21 starts at string index 20 and spans 8 hex digits, low byte first: x = 2 becomes
        // 02000000, as the check on unit 0 below shows.
        expect.replace(20, 8, core::longToHex(cellOf(i).x(), 4, true));
        expect.replace(32, 8, core::longToHex(cellOf(i).y(), 4, true));
        EXPECT_EQ(doc.tree.key(units[size_t(i)]), expect);
        // The node's shown text still begins with the record's code.
        EXPECT_TRUE(doc.tree.text(units[size_t(i)]).startsWith("4B : "));
    }
    EXPECT_EQ(doc.tree.key(units[0]).mid(20, 8), "02000000");
    // The whole run marks the tab once, not once per unit.
    EXPECT_EQ(doc.marks, 1);
}

TEST_F(WholeRunTest, EscCommitsWhatIsPlaced)
{
    runWhole([&](QDialog &d) {
        click(d, {9, 3});
        click(d, {4, 4});
        // Esc after two placements closes the dialog but keeps both.
        key(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(cellOf(0), QPoint(9, 3));
    // Cell (9, 3) stored low byte first: 09000000 for x, 03000000 for y.
    EXPECT_EQ(doc.tree.key(units[0]).mid(20, 8), "09000000");
    EXPECT_EQ(doc.tree.key(units[0]).mid(32, 8), "03000000");
    EXPECT_EQ(cellOf(1), QPoint(4, 4));
    // The unplaced third unit keeps its key and gets no edit record.
    EXPECT_EQ(doc.tree.key(units[2]), oldKeys[2]);
    EXPECT_EQ(doc.records.size(), 2u);
    EXPECT_EQ(doc.marks, 1);
}

TEST_F(WholeRunTest, RightButtonWithdrawsTheLastPlacement)
{
    runWhole([&](QDialog &d) {
        auto &picker = static_cast<BattleMapPicker &>(d);
        // Colour at (4, 4) before anything is placed, to compare after the withdrawal.
        const QColor before = picker.shownMap().pixelColor(at(4, 4));
        click(d, {1, 1});
        click(d, {4, 4});
        EXPECT_EQ(picker.shownMap().pixelColor(at(4, 4)), QColor(255, 0, 0));
        // A right click anywhere withdraws the latest placement: the count drops from 2 to 1 and
        // (4, 4) is drawn as before, while (1, 1) keeps its marker.
        click(d, {0, 0}, Qt::RightButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(picker.runCount(), 1);
        EXPECT_EQ(picker.shownMap().pixelColor(at(4, 4)), before);
        EXPECT_EQ(picker.shownMap().pixelColor(at(1, 1)), QColor(255, 0, 0));
        // The withdrawn slot is filled by the next click, so units 1 and 2 end at (6, 6) and (7,
        // 7).
        click(d, {6, 6});
        click(d, {7, 7});
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(cellOf(0), QPoint(1, 1));
    EXPECT_EQ(cellOf(1), QPoint(6, 6));
    EXPECT_EQ(cellOf(2), QPoint(7, 7));
}

TEST_F(WholeRunTest, CancellingBeforeAnyPlacement)
{
    // A right click before any placement ends the run without marking the tab.
    runWhole([&](QDialog &d) { click(d, {1, 1}, Qt::RightButton); });
    EXPECT_EQ(doc.marks, 0);
    runWhole([&](QDialog &d) { key(d, Qt::Key_Escape); });
    EXPECT_EQ(doc.marks, 1); // Esc marks the tab even when nothing was placed
    EXPECT_TRUE(doc.records.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.tree.key(units[size_t(i)]), oldKeys[size_t(i)]);
}
