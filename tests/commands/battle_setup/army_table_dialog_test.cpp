// The army table dialogs of 0x46 and 0x47 through the dispatch.
#include "commands/battle_setup/army_table_dialog.h"
#include "commands/common/character_picker.h"
#include "commands/common/engine_test_support.h"
#include "commands/common/number_field.h"
#include "core/army_slots.h"
#include "core/catalogue.h"
#include "core/key_codec.h"
#include "fixtures/army_fixtures.h"
#include "fixtures/battlefield_fixtures.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace commands;
using enginetest::CommandNode;

namespace {

// One army-table command under test. Its name tables live in the struct and the command's captions
// point at them, so the struct must outlive every edit of cmd. The layout is held by reference;
// the tests pass the layout constants.
struct ArmyNode
{
    core::NameTables names = fixtures::armyTestNames();
    const core::ArmyTableLayout &layout;
    CommandNode cmd;

    ArmyNode(const core::ArmyTableLayout &l, const std::vector<core::ArmySlot> &table)
        : layout(l), cmd(fixtures::armyRecordWith(l, table))
    {
        cmd.ctx.captions.names = &names;
    }
    // A table of slotCount default slots, each of which the dialog opens as an empty slot (無).
    explicit ArmyNode(const core::ArmyTableLayout &l) : ArmyNode(l, std::vector<core::ArmySlot>(std::size_t(l.slotCount))) {}

    // Decodes the slots from the command's current key, which holds whatever OK wrote or left.
    std::vector<core::ArmySlot> saved() const { return core::readArmySlots(cmd.key()); }
};

// Finds a dialog child by object name and records a failure naming it when it is missing. The
// helpers below use the result directly.
template <typename T>
T *child(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
}

QListWidget *slotList(QDialog &d) { return child<QListWidget>(d, "lChar"); }
QString text(QDialog &d, const char *box) { return child<QLineEdit>(d, box)->text(); }
int item(QDialog &d, const char *list) { return child<QComboBox>(d, list)->currentIndex(); }
// This asks visibility relative to the dialog, so the answer holds even while the dialog itself is
// not shown.
bool panelShown(QDialog &d, const char *panel) { return child<QGroupBox>(d, panel)->isVisibleTo(&d); }

// For both layouts, a default table opens with every slot empty and the first one selected, and OK
// without edits makes edit answer false with the key, caption and record count unchanged.
TEST(ArmyTableDialog, NewTablesOpenEmptyAndOkLeavesTheKey)
{
    for (const core::ArmyTableLayout *layout : {&core::kAlliedArmyLayout, &core::kEnemyArmyLayout}) {
        ArmyNode node(*layout);
        const QString key = node.cmd.key(), caption = node.cmd.text();
        QString formName, title;
        EXPECT_FALSE(node.cmd.edit([&](QDialog &d) {
            formName = d.objectName();
            title = d.windowTitle();
            QListWidget *list = slotList(d);
            // ASSERT_EQ returns only from the lambda; the edit call and the checks after it still
            // run.
            ASSERT_EQ(list->count(), layout->slotCount);
            for (int i = 0; i < list->count(); ++i)
                EXPECT_EQ(list->item(i)->text(), QStringLiteral("無"));
            EXPECT_EQ(list->currentRow(), 0);
            auto *dialog = static_cast<ArmyTableDialog *>(&d);
            EXPECT_EQ(dialog->picker()->list(0)->currentText(), QStringLiteral("無"));
            EXPECT_EQ(dialog->picker()->numberBox(0)->text(), QStringLiteral("65535"));
            EXPECT_FALSE(child<QCheckBox>(d, "ckHide")->isChecked());
            // The relief box exists only where hasRelief is set, so it is looked up directly
            // rather than through child, which would record a failure on the other layout.
            EXPECT_EQ(d.findChild<QCheckBox *>(QStringLiteral("ckRelief")) != nullptr, layout->hasRelief);
            EXPECT_EQ(text(d, "tX0"), QStringLiteral("0"));
            EXPECT_EQ(text(d, "tY0"), QStringLiteral("0"));
            EXPECT_EQ(child<QComboBox>(d, "cbDirection")->currentText(), QStringLiteral("묵인방향"));
            EXPECT_EQ(item(d, "cbLV"), 0);
            EXPECT_EQ(child<QComboBox>(d, "cbLV")->count(), 101);
            EXPECT_EQ(child<QComboBox>(d, "cbArmyLv")->currentText(), QStringLiteral("고급"));
            EXPECT_EQ(child<QComboBox>(d, "cbAI0")->currentText(), QStringLiteral("무조건 출격"));
            EXPECT_TRUE(panelShown(d, "gbNomal"));
            EXPECT_FALSE(panelShown(d, "gbChar"));
            EXPECT_FALSE(panelShown(d, "gbCoor"));
            enginetest::click(d, "cConfig");
            EXPECT_FALSE(d.isVisible());
        }));
        // The form name and title tell the two layouts apart by hasRelief.
        EXPECT_EQ(formName, layout->hasRelief ? "FrmEnemy47" : "FrmAlliedArmy46");
        EXPECT_EQ(title, layout->hasRelief ? QStringLiteral("수정 - 47 : 적군출현설정") : QStringLiteral("수정 - 46 : 우군출현설정"));
        EXPECT_EQ(node.cmd.key(), key);
        EXPECT_EQ(node.cmd.text(), caption);
        // Nothing changed, so no history record is added.
        EXPECT_EQ(node.cmd.records, 0);
    }
}

// Slot 3 holds values that not every box has an item for. Slot 5 is never selected, so its x of 50
// and hide flag of 2 pass through OK only as loaded data.
TEST(ArmyTableDialog, StoredValuesLoadWithFallbacksAndAreKeptUntouched)
{
    std::vector<core::ArmySlot> table(80);
    core::ArmySlot &s = table[3];
    s.person = 7;
    s.relief = 1;       // first flag: reinforcement
    s.hidden = 0;
    s.x = 50;           // above 40: shown and saved as stored
    s.y = -3;
    s.aiX = 0x10003;    // variable cell 3
    s.aiY = 12;
    s.direction = 0xFFFF;
    s.levelChange = 200; // beyond 2 * 50
    s.troopLimit = 7;
    s.aiPolicy = 1;
    s.aiPerson = 0xFFFE; // variable person 0
    table[5].person = 8;
    table[5].x = 50;     // never shown: stays 50
    table[5].hidden = 2;
    ArmyNode node(core::kEnemyArmyLayout, table);
    const QString caption = node.cmd.text();
    EXPECT_FALSE(node.cmd.edit([&](QDialog &d) {
        // Slot captions come from the fixture's name tables; person 7 reads 장수7.
        EXPECT_EQ(slotList(d)->item(3)->text(), QStringLiteral("장수7"));
        EXPECT_EQ(slotList(d)->item(5)->text(), QStringLiteral("장수8"));
        // Changing the current row loads that slot into the boxes below.
        slotList(d)->setCurrentRow(3);
        EXPECT_TRUE(child<QCheckBox>(d, "ckRelief")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "ckHide")->isChecked());
        EXPECT_EQ(text(d, "tX0"), QStringLiteral("50"));
        EXPECT_EQ(text(d, "tY0"), QStringLiteral("-3"));
        // A stored 0x10000 + n reads *n; the next test types *12 and saves 0x10000 + 12.
        EXPECT_EQ(text(d, "tX1"), QStringLiteral("*3"));
        // 0xFFFF selects item 4, the same item a stored 4 selects; isOwnValue below keeps this
        // exception.
        EXPECT_EQ(item(d, "cbDirection"), 4);
        // Past 50 the list shows the value less 50 with a minus: 200 reads - Lv 150, as 100 reads
        // - Lv 50 in kSlotLists.
        EXPECT_EQ(child<QComboBox>(d, "cbLV")->currentText(), QStringLiteral("- Lv 150"));
        // A limit of 7 has no item of its own and reads as 고급 followed by the number.
        EXPECT_EQ(child<QComboBox>(d, "cbArmyLv")->currentText(), QStringLiteral("고급 (7)"));
        auto *dialog = static_cast<ArmyTableDialog *>(&d);
        EXPECT_EQ(dialog->picker()->numberBox(1)->text(), QStringLiteral("65534"));
        enginetest::click(d, "cConfig");
    }));
    // Only looked at: every slot keeps its stored values, those no item
    // stands for (a level change of 200, a troop limit of 7, a hide flag of
    // 2) included.
    const auto saved = node.saved();
    EXPECT_EQ(saved[3], s);
    EXPECT_EQ(saved[5].x, 50);
    EXPECT_EQ(saved[5].hidden, 2);
    EXPECT_EQ(node.cmd.text(), caption);
    EXPECT_EQ(node.cmd.records, 0);
}

// A variable person picked in the picker and text typed into the coordinate boxes, then reopened
// to see both read back.
TEST(ArmyTableDialog, VariablePersonAndCoordinateTyping)
{
    ArmyNode node(core::kAlliedArmyLayout);
    EXPECT_TRUE(node.cmd.edit([&](QDialog &d) {
        auto *dialog = static_cast<ArmyTableDialog *>(&d);
        // Index 1028 + 3 writes 0xFFFE - 3 to the number box and names the slot *3; the reopened
        // dialog finds index 1031 again.
        dialog->picker()->list(0)->setCurrentIndex(1028 + 3);
        EXPECT_EQ(dialog->picker()->numberBox(0)->text(), QString::number(0xFFFE - 3));
        EXPECT_EQ(slotList(d)->item(0)->text(), QStringLiteral("*3"));
        auto *tx = child<QLineEdit>(d, "tX0");
        tx->clear();
        QTest::keyClicks(tx, QStringLiteral("57"));
        // The box holds at most 40, so typing 57 leaves 40.
        EXPECT_EQ(tx->text(), QStringLiteral("40"));
        auto *ty = child<QLineEdit>(d, "tY0");
        ty->clear();
        QTest::keyClicks(ty, QStringLiteral("-a*12"));  // "-" and letters are refused
        EXPECT_EQ(ty->text(), QStringLiteral("*12"));
        enginetest::click(d, "cConfig");
    }));
    const auto saved = node.saved();
    EXPECT_EQ(saved[0].person, 0xFFFE - 3);
    EXPECT_EQ(saved[0].x, 40);
    // The typed *12 is saved as 0x10000 + 12, the same form that tX1 showed as *3 in the test
    // above.
    EXPECT_EQ(saved[0].y, 0x10000 + 12);

    // Reopened, the same entry and person.
    node.cmd.edit([&](QDialog &d) {
        EXPECT_EQ(slotList(d)->item(0)->text(), QStringLiteral("*3"));
        EXPECT_EQ(static_cast<ArmyTableDialog &>(d).picker()->list(0)->currentIndex(), 1031);
        EXPECT_EQ(text(d, "tY0"), QStringLiteral("*12"));
        enginetest::click(d, "cCancel");
    });
}

// The policy picks the visible panel: 0 to 2 show gbNomal, 3 and 5 show gbChar, 4 and 6 show
// gbCoor. All three AI lists mirror the policy, and the person and cell targets keep their stored
// values whichever panel was shown.
TEST(ArmyTableDialog, PolicyChoosesThePanelAndTargetsSurvive)
{
    std::vector<core::ArmySlot> table(20);
    table[0].person = 1;
    table[0].aiPerson = 12;
    table[0].aiX = 6;
    table[0].aiY = 9;
    ArmyNode node(core::kAlliedArmyLayout, table);
    node.cmd.edit([&](QDialog &d) {
        const struct { int policy; const char *panel; } cases[] = {
            {3, "gbChar"}, {4, "gbCoor"}, {2, "gbNomal"}, {5, "gbChar"}, {6, "gbCoor"}, {0, "gbNomal"}, {1, "gbNomal"}};
        for (const auto &c : cases) {
            child<QComboBox>(d, "cbAI0")->setCurrentIndex(c.policy);
            for (const char *p : {"gbNomal", "gbChar", "gbCoor"})
                EXPECT_EQ(panelShown(d, p), QLatin1String(p) == QLatin1String(c.panel)) << c.policy << p;
            for (const char *ai : {"cbAI0", "cbAI1", "cbAI2"})
                EXPECT_EQ(item(d, ai), c.policy);
        }
        // The visible panel's own list changes the policy too.
        child<QComboBox>(d, "cbAI1")->setCurrentIndex(4);
        // The last list set wins, so policy 2 is saved.
        child<QComboBox>(d, "cbAI2")->setCurrentIndex(2);
        enginetest::click(d, "cConfig");
    });
    const auto saved = node.saved();
    EXPECT_EQ(saved[0].aiPolicy, 2);
    // Switching through all the panels left the person and cell targets as loaded.
    EXPECT_EQ(saved[0].aiPerson, 12);
    EXPECT_EQ(saved[0].aiX, 6);
    EXPECT_EQ(saved[0].aiY, 9);
}

TEST(ArmyTableDialog, CopyPasteDeleteAndTheDuplicateCheck)
{
    std::vector<core::ArmySlot> table(20);
    table[0].person = 5;
    table[0].hidden = 1;
    table[0].x = 4;
    table[0].aiPolicy = 3;
    table[0].aiPerson = 1025;
    table[2].person = 9;  // shares the name of person 5
    ArmyNode node(core::kAlliedArmyLayout, table);
    platform::ScriptedPrompts prompts;
    const QString key = node.cmd.key();
    node.cmd.edit([&](QDialog &d) {
        QListWidget *list = slotList(d);
        // Two entries named alike: refused, the later one selected.
        enginetest::click(d, "cConfig");
        // The refusal is one recorded message with this text, title and icon; the dialog stays
        // open and the key stays unchanged.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("중복된 인물이 존재합니다!"));
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Error!"));
        EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        // The selection moves to the later of the two clashing slots, row 2.
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(node.cmd.key(), key);

        // Delete (with any modifier) empties the slot.
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("無"));

        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);  // nothing
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("無"));
        // Ctrl+V alone pastes the whole of slot 0 into row 1: its name Alder and its policy 3,
        // which brings up gbChar.
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Alder"));
        EXPECT_TRUE(panelShown(d, "gbChar"));
        enginetest::click(d, "cConfig");
        // The paste duplicates slot 0, so OK refuses again and selects the later copy, row 1.
        EXPECT_EQ(prompts.messages.size(), 2);
        EXPECT_EQ(list->currentRow(), 1);
        // Clear the copy, and OK goes through.
        QTest::keyClick(list, Qt::Key_Delete);
        enginetest::click(d, "cConfig");
        EXPECT_FALSE(d.isVisible());
    });
    const auto saved = node.saved();
    // Slot 0 is saved as loaded, with its hide flag, cell and target; the pasted copy and slot 2
    // are empty after their deletes.
    EXPECT_EQ(saved[0], table[0]);
    EXPECT_EQ(saved[1], core::ArmySlot{});
    EXPECT_EQ(saved[2], core::ArmySlot{});
}

// --- list values no item stands for --------------------------------------

// One list of a slot: the values stored in slots 1, 2, ... with what the
// list shows for each, and the real item picked over a placeholder with the
// value it writes. Slot 0 holds a new slot's value.
struct SlotListCase
{
    // Object name of the combo box under test.
    const char *list;
    // The slot field that the list edits.
    int core::ArmySlot::*member;
    // Number of real items. A value at or past this count gets a placeholder item appended after
    // them, except direction's 0xFFFF (see isOwnValue).
    int ownItems;
    // Values for slots 1, 2, ... with the text shown for each. In every case the last two values
    // are past the items, and the test of picks over placeholders uses exactly those two.
    std::vector<std::pair<int, const char16_t *>> stored;
    // Index of a real item to pick over a placeholder, and the value that the pick writes.
    int pickedItem;
    int pickedValue;
};

// Picking direction item 4 writes 0xFFFF, not 4, so both a stored 4 and a stored 0xFFFF load onto
// that item without a placeholder.
const SlotListCase kSlotLists[] = {
    {"cbDirection", &core::ArmySlot::direction, 5,
     {{4, u"묵인방향"}, {0xFFFF, u"묵인방향"}, {5, u"묵인방향 (5)"}, {0xFFFE, u"묵인방향 (65534)"}}, 4, 0xFFFF},
    {"cbLV", &core::ArmySlot::levelChange, 101, {{100, u"- Lv 50"}, {101, u"- Lv 51"}, {0xFFFF, u"- Lv 65485"}}, 0, 0},
    // No caption words these two past their items: they read as the item
    // they load as, with the number.
    {"cbArmyLv", &core::ArmySlot::troopLimit, 3, {{2, u"고급"}, {3, u"고급 (3)"}, {0xFFFF, u"고급 (65535)"}}, 2, 2},
    {"cbAI0", &core::ArmySlot::aiPolicy, 7,
     {{6, u"퇴각 지점"}, {7, u"적이 오면 출격 (7)"}, {0xFFFF, u"적이 오면 출격 (65535)"}}, 0, 0},
};

// Slot i + 1 gets stored[i] in the case's member; slot 0 and the rest keep a new slot's value. The
// layout must have more slots than the case stores.
std::vector<core::ArmySlot> tableFor(const core::ArmyTableLayout &layout, const SlotListCase &c)
{
    std::vector<core::ArmySlot> table(std::size_t(layout.slotCount));
    for (std::size_t i = 0; i < c.stored.size(); ++i)
        table[i + 1].*c.member = c.stored[i].first;
    return table;
}

// True where the value selects one of the list's own items, so no placeholder is expected: any
// value below ownItems, or direction's 0xFFFF.
bool isOwnValue(const SlotListCase &c, int value)
{
    return value < c.ownItems || (c.member == &core::ArmySlot::direction && value == 0xFFFF);
}

// Shows a slot and checks its list: the slot's own text, and a placeholder
// item only where the slot's value has no item.
void expectSlotShown(QDialog &d, const SlotListCase &c, int row, const QString &text, bool placeholder)
{
    SCOPED_TRACE(row);
    slotList(d)->setCurrentRow(row);
    auto *box = child<QComboBox>(d, c.list);
    EXPECT_EQ(box->currentText(), text);
    // A placeholder is one extra item after the list's own items, so the count shows whether this
    // slot needed one.
    EXPECT_EQ(box->count(), c.ownItems + (placeholder ? 1 : 0));
    // The policy has three lists, and each one must show the same text.
    if (c.member == &core::ArmySlot::aiPolicy) {
        for (const char *other : {"cbAI1", "cbAI2"})
            EXPECT_EQ(child<QComboBox>(d, other)->currentText(), text) << other;
    }
}

// For both layouts and each list, every slot shows its stored value, and a placeholder exists only
// while its slot is current. OK without edits leaves the key as loaded and adds no history record.
TEST(ArmyTableDialog, SlotListsShowStoredValuesPastTheirItemsAndKeepThem)
{
    for (const core::ArmyTableLayout *layout : {&core::kAlliedArmyLayout, &core::kEnemyArmyLayout}) {
        for (const SlotListCase &c : kSlotLists) {
            SCOPED_TRACE(c.list);
            ArmyNode node(*layout, tableFor(*layout, c));
            const QString key = node.cmd.key();
            EXPECT_FALSE(node.cmd.edit([&](QDialog &d) {
                // Slot 0 holds a new slot's value; its text is read once here and checked again
                // each time the walk comes back to it.
                const QString first = child<QComboBox>(d, c.list)->currentText();
                // Back and forth, so that each slot follows every other.
                const int n = int(c.stored.size());
                std::vector<int> rows;
                for (int r = n; r >= 0; --r)
                    rows.push_back(r);
                // With three stored values the rows run 3 2 1 0, then 0 1 0 2 0 3.
                for (int r = 1; r <= n; ++r)
                    rows.insert(rows.end(), {0, r});
                for (int row : rows) {
                    if (row == 0)
                        expectSlotShown(d, c, 0, first, false);
                    else
                        expectSlotShown(d, c, row, QString::fromUtf16(c.stored[std::size_t(row - 1)].second),
                                        !isOwnValue(c, c.stored[std::size_t(row - 1)].first));
                }
                enginetest::click(d, "cConfig");
                EXPECT_FALSE(d.isVisible());
            }));
            // Only looking changes nothing: the key is as loaded and no record is added.
            EXPECT_EQ(node.cmd.key(), key);
            EXPECT_EQ(node.cmd.records, 0);
        }
    }
}

// A facing or a level change past the lists reads in an army slot as the
// dialogs of the unit commands read the same stored value.
TEST(ArmyTableDialog, PlaceholdersReadAsTheUnitDialogsReadTheSameValue)
{
    struct Case
    {
        const char *list;
        int core::ArmySlot::*member;
        int otherCode;  // a unit command with the same list
        int otherPos;   // its key position of the value
        std::vector<int> values;
    };
    const Case cases[] = {
        {"cbDirection", &core::ArmySlot::direction, 0x4B, 45, {5, 9, 0xFFFE}},
        {"cbDirection", &core::ArmySlot::direction, 0x33, 25, {7, 300}},
        {"cbLV", &core::ArmySlot::levelChange, 0x3B, 25, {101, 300, 0xFFFF}},
    };
    for (const Case &c : cases) {
        for (int v : c.values) {
            SCOPED_TRACE(std::string(c.list) + " " + std::to_string(v) + " as in " + std::to_string(c.otherCode));
            QString other;
            // The unit command's default record with v written at otherPos; its dialog's text for
            // v is the reference to compare against.
            CommandNode unit(fixtures::withFields(core::defaultRecord(c.otherCode), {{c.otherPos, 2, v}}));
            unit.edit([&](QDialog &d) {
                other = child<QComboBox>(d, c.list)->currentText();
                enginetest::click(d, "cCancel");
            });
            // The reference must be a real caption, neither empty nor the bare number, for the
            // comparison below to mean anything.
            ASSERT_FALSE(other.isEmpty());
            ASSERT_NE(other, QString::number(v));

            // The same value in slot 1 of either army table must read the same text.
            for (const core::ArmyTableLayout *layout : {&core::kAlliedArmyLayout, &core::kEnemyArmyLayout}) {
                std::vector<core::ArmySlot> table(std::size_t(layout->slotCount));
                table[1].*c.member = v;
                ArmyNode node(*layout, table);
                node.cmd.edit([&](QDialog &d) {
                    slotList(d)->setCurrentRow(1);
                    EXPECT_EQ(child<QComboBox>(d, c.list)->currentText(), other);
                    enginetest::click(d, "cCancel");
                });
            }
        }
    }
}

// On the enemy layout, the slot just past the items picks a real item, and the far slot picks one
// and then its placeholder back. Only the first slot's value changes, so exactly one record is
// written.
TEST(ArmyTableDialog, RealItemPickedOverAPlaceholderIsWrittenForItsSlotOnly)
{
    for (const SlotListCase &c : kSlotLists) {
        SCOPED_TRACE(c.list);
        const std::vector<core::ArmySlot> table = tableFor(core::kEnemyArmyLayout, c);
        ArmyNode node(core::kEnemyArmyLayout, table);
        const int justPast = int(c.stored.size()) - 1;  // rows of the two values past the items
        const int farPast = int(c.stored.size());
        EXPECT_TRUE(node.cmd.edit([&](QDialog &d) {
            auto *box = child<QComboBox>(d, c.list);
            slotList(d)->setCurrentRow(justPast);
            box->setCurrentIndex(c.pickedItem);
            // The far slot: a real item, then its placeholder again.
            slotList(d)->setCurrentRow(farPast);
            box->setCurrentIndex(c.pickedItem);
            // Index ownItems is the placeholder; choosing it again restores the far slot's stored
            // value.
            box->setCurrentIndex(c.ownItems);
            EXPECT_EQ(box->currentText(), QString::fromUtf16(c.stored.back().second));
            // The picked item stays with its slot; the slot before shows its own.
            slotList(d)->setCurrentRow(justPast);
            EXPECT_EQ(box->currentIndex(), c.pickedItem);
            // Once that slot is on a real item, its placeholder is gone and only the list's own
            // items remain.
            EXPECT_EQ(box->count(), c.ownItems);
            enginetest::click(d, "cConfig");
        }));
        std::vector<core::ArmySlot> expected = table;
        // Only justPast changes, to pickedValue; for direction, item 4 writes 0xFFFF.
        expected[std::size_t(justPast)].*c.member = c.pickedValue;
        EXPECT_EQ(node.saved(), expected);
        EXPECT_EQ(node.cmd.records, 1);
    }
}

// A copy of slot 2, with every list past its items, pastes into row 6 with the same placeholder
// texts. Delete on slot 2 then empties it, and its lists lose their placeholders.
TEST(ArmyTableDialog, CopiedPlaceholdersPasteAsTheyAreAndDeleteClearsThem)
{
    std::vector<core::ArmySlot> table(20);
    table[2].direction = 9;
    table[2].levelChange = 300;
    table[2].troopLimit = 0xFFFF;
    table[2].aiPolicy = 12;
    ArmyNode node(core::kAlliedArmyLayout, table);
    node.cmd.edit([&](QDialog &d) {
        QListWidget *list = slotList(d);
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        list->setCurrentRow(6);
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(child<QComboBox>(d, "cbDirection")->currentText(), QStringLiteral("묵인방향 (9)"));
        // 300 reads - Lv 250, which is 300 less 50.
        EXPECT_EQ(child<QComboBox>(d, "cbLV")->currentText(), QStringLiteral("- Lv 250"));
        EXPECT_EQ(child<QComboBox>(d, "cbArmyLv")->currentText(), QStringLiteral("고급 (65535)"));
        EXPECT_EQ(child<QComboBox>(d, "cbAI2")->currentText(), QStringLiteral("적이 오면 출격 (12)"));
        // A policy of 12, past the items, shows the gbNomal panel.
        EXPECT_TRUE(panelShown(d, "gbNomal"));
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(child<QComboBox>(d, "cbDirection")->count(), 5);
        // A cleared slot's level change of 0 reads + Lv 0.
        EXPECT_EQ(child<QComboBox>(d, "cbLV")->currentText(), QStringLiteral("+ Lv 0"));
        EXPECT_EQ(child<QComboBox>(d, "cbAI0")->count(), 7);
        enginetest::click(d, "cConfig");
    });
    const auto saved = node.saved();
    // The pasted slot saves exactly the copied values, and the deleted source saves as a default
    // slot.
    EXPECT_EQ(saved[6], table[2]);
    EXPECT_EQ(saved[2], core::ArmySlot{});
}

// A slot shows its stored cells as they are, also past the box limit of
// 40; a copy carries what the slot holds and shows, and the paste gives it
// to the other slot unchanged.
TEST(ArmyTableDialog, CopyAndPasteCarryCellsPastTheBoxLimit)
{
    // The friendly table only: the enemy table's buffer must stay untouched
    // for the paste before any copy.
    for (const core::ArmyTableLayout *layout : {&core::kAlliedArmyLayout}) {
        std::vector<core::ArmySlot> table(std::size_t(layout->slotCount));
        table[3].person = 11;
        table[3].x = 155;
        table[3].y = 41;
        table[3].aiPolicy = 4;
        table[3].aiX = 300;
        // 0x10007 reads *7 in tY1 below, while x 155 and aiX 300 show past the box limit as they
        // are.
        table[3].aiY = 0x10007;
        table[3].relief = layout->hasRelief ? 1 : 0;
        ArmyNode node(*layout, table);
        node.cmd.edit([&](QDialog &d) {
            QListWidget *list = slotList(d);
            list->setCurrentRow(3);
            EXPECT_EQ(text(d, "tX0"), QStringLiteral("155"));
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
            list->setCurrentRow(8);
            QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(text(d, "tX0"), QStringLiteral("155"));
            EXPECT_EQ(text(d, "tY0"), QStringLiteral("41"));
            EXPECT_EQ(text(d, "tX1"), QStringLiteral("300"));
            EXPECT_EQ(text(d, "tY1"), QStringLiteral("*7"));
            // The pasted slot carries the same caption, that of person 11.
            EXPECT_EQ(list->item(8)->text(), list->item(3)->text());
            // The source slot gives way, so the names do not clash.
            list->setCurrentRow(3);
            QTest::keyClick(list, Qt::Key_Delete);
            enginetest::click(d, "cConfig");
            EXPECT_FALSE(d.isVisible());
        });
        const auto saved = node.saved();
        EXPECT_EQ(saved[8], table[3]);
        EXPECT_EQ(saved[3], core::ArmySlot{});
    }
}

// A slot copied in one edit that is then cancelled still pastes whole into row 7 of a fresh table.
TEST(ArmyTableDialog, CopyBufferOutlivesTheDialog)
{
    std::vector<core::ArmySlot> table(20);
    table[4].person = 11;
    table[4].direction = 2;
    table[4].aiY = 0x10001;
    ArmyNode first(core::kAlliedArmyLayout, table);
    first.cmd.edit([&](QDialog &d) {
        slotList(d)->setCurrentRow(4);
        QTest::keyClick(slotList(d), Qt::Key_C, Qt::ControlModifier);
        enginetest::click(d, "cCancel");
    });
    ArmyNode second(core::kAlliedArmyLayout);
    second.cmd.edit([&](QDialog &d) {
        slotList(d)->setCurrentRow(7);
        QTest::keyClick(slotList(d), Qt::Key_V, Qt::ControlModifier);
        enginetest::click(d, "cConfig");
    });
    EXPECT_EQ(second.saved()[7], table[4]);
}

TEST(ArmyTableDialog, EnemyPasteBeforeAnyCopyFillsZeros)
{
    resetArmyCopyBuffers();  // as at the program's start, whatever ran before
    ArmyNode node(core::kEnemyArmyLayout);
    node.cmd.edit([&](QDialog &d) {
        slotList(d)->setCurrentRow(79);
        QTest::keyClick(slotList(d), Qt::Key_V, Qt::ControlModifier);
        // The zero values select item 0 in each list.
        EXPECT_EQ(item(d, "cbDirection"), 0);
        EXPECT_EQ(item(d, "cbArmyLv"), 0);
        EXPECT_EQ(item(d, "cbAI0"), 0);
        enginetest::click(d, "cConfig");
    });
    // The six fields are set to 0 explicitly, so the expectation does not rest on what a default
    // slot holds in them.
    core::ArmySlot zero;
    zero.person = zero.aiPerson = 0;
    zero.direction = zero.levelChange = zero.troopLimit = zero.aiPolicy = 0;
    EXPECT_EQ(node.saved()[79], zero);
}

// Each map button opens the battle picker with the table's names and cells, and the picked cell
// fills the boxes of that button's row.
TEST(ArmyTableDialog, MapButtonsCallThePickerAndTakeTheCell)
{
    for (const core::ArmyTableLayout *layout : {&core::kAlliedArmyLayout, &core::kEnemyArmyLayout}) {
        std::vector<core::ArmySlot> table(std::size_t(layout->slotCount));
        table[1].person = 3;
        table[1].x = 8;
        table[1].y = 9;
        ArmyNode node(*layout, table);
        std::vector<int> modes;
        node.cmd.edit([&](QDialog &d) {
            // Installed only while fake lives, inside this edit: it checks the request, records
            // its mode and answers the cell (12, 47).
            workspace::ScopedMapPickers fake({.battle = [&](workspace::EditContext &,
                                                            const workspace::BattleMapRequest &r) {
                QStringList names;
                for (int i = 0; i < slotList(d)->count(); ++i)
                    names << slotList(d)->item(i)->text();
                EXPECT_EQ(r.unitNames, names);
                EXPECT_EQ(int(r.unitX.size()), layout->slotCount);
                if (int(r.unitX.size()) > 1) {
                    // The unit cells of the working copy, as they stand now.
                    EXPECT_EQ(r.unitX[1], modes.empty() ? 8 : 12);
                    EXPECT_EQ(r.unitY[1], modes.empty() ? 9 : 40);
                }
                modes.push_back(r.mode);
                return workspace::BattleMapPick{QPoint(12, 47), std::nullopt, {}};
            }});
            slotList(d)->setCurrentRow(1);
            child<QPushButton>(d, "cMap0")->click();
            EXPECT_EQ(text(d, "tX0"), QStringLiteral("12"));
            // The answered 47 reads 40, held to the box limit.
            EXPECT_EQ(text(d, "tY0"), QStringLiteral("40"));
            // Policy 4 brings up the coordinate panel, whose button cMap1 fills aiX and aiY.
            child<QComboBox>(d, "cbAI0")->setCurrentIndex(4);
            child<QPushButton>(d, "cMap1")->click();
            enginetest::click(d, "cConfig");
        });
        // The unit button asks with mode 2 on the layout with relief and 1 on the other; the
        // target button asks with 4.
        EXPECT_EQ(modes, (std::vector<int>{layout->hasRelief ? 2 : 1, 4}));
        const auto saved = node.saved();
        EXPECT_EQ(saved[1].x, 12);
        EXPECT_EQ(saved[1].y, 40);
        EXPECT_EQ(saved[1].aiX, 12);
        EXPECT_EQ(saved[1].aiY, 40);
    }
}

// After edits, Escape closes the dialog as Cancel does: edit answers false, and the key, caption
// and record count stay as loaded.
TEST(ArmyTableDialog, CancelAfterEditsChangesNothing)
{
    ArmyNode node(core::kEnemyArmyLayout);
    const QString key = node.cmd.key(), caption = node.cmd.text();
    EXPECT_FALSE(node.cmd.edit([&](QDialog &d) {
        static_cast<ArmyTableDialog &>(d).picker()->list(0)->setCurrentIndex(4);
        child<QCheckBox>(d, "ckRelief")->setChecked(true);
        child<QLineEdit>(d, "tX0")->setText(QStringLiteral("5"));
        // Escape closes the dialog without the OK checks or any write.
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(node.cmd.key(), key);
    EXPECT_EQ(node.cmd.text(), caption);
    EXPECT_EQ(node.cmd.records, 0);
}

} // namespace
