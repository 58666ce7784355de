// A refused edit through the window: while its message is up and after it,
// the node the author acted on is selected and its branch open as it was;
// the message names that node by Scene, Section, its place among its
// siblings and its caption, and says so where the open warned of damage in
// that Section. A refused multi-selection delete keeps the selection.
#include "edit_window_fixture.h"
#include "fixtures/tree_walk.h"

using namespace edit_window;
using core::NodeId;

namespace {

const QByteArray P1 = plain(1), P3 = plain(3), P4 = plain(4), inner = plain(7);

// A 0x32 whose second tag is damaged (72 00 for 02 00) and whose first value
// makes the bytes behind its code word read as a command: the command before
// it reads as a block when the marker word 01 00 stands before that one.
QByteArray damaged32()
{
    return fixtures::hexBytes("32 00 40 00 48 00 72 00 FF FF 04 00 00 00 00 00 04 00 00 00 00 00 04 00 00 00 00 00 "
                              "2B 00 FF FF");
}

// P1, a child event, P3, the damaged command, P4. Deleting the child event
// leaves P1 (ending in 01 00) before P3: refused.
QByteArray body() { return P1 + childEvent(blk, inner) + P3 + damaged32() + P4; }

// Section 1 holds a code the editor does not know (the open warns of it);
// Section 2 is the same without it.
QByteArray file()
{
    return eexFile({{lockedComment() + fixtures::hexBytes("90 00"), body()}, {lockedComment(), body()}});
}

// Notes which node is current in the view each time a message is shown.
struct WatchingPrompts : platform::ScriptedPrompts {
    std::function<void()> onMessage;
    platform::MsgResult message(QWidget *parent, const QString &text, const QString &title,
                                platform::MsgButtons buttons, platform::MsgIcon icon) override
    {
        if (onMessage)
            onMessage();
        return ScriptedPrompts::message(parent, text, title, buttons, icon);
    }
};

struct Refusal : EditWindow {
    NodeId sectionNode(int s) const { return tree().child(tree().child(tree().root(), 0), s); }
    // The i-th node of Section s's body.
    NodeId bodyNode(int s, int i) const { return tree().child(tree().lastChild(sectionNode(s)), i); }
    QString currentKey() const
    {
        const NodeId n = view()->docModel()->nodeAt(view()->currentIndex());
        return tree().isValid(n) ? tree().key(n) : QString();
    }
    bool shownOpen(const QString &key) const
    {
        const NodeId n = tree().find(key);
        return n != core::kNoNode && view()->isExpanded(view()->docModel()->indexOf(n)) && tree().expanded(n);
    }
};

TEST_F(Refusal, TheNodeActedOnStaysSelectedAndOpenAndTheMessageNamesIt)
{
    ASSERT_TRUE(openBytes("d.eex", file()));
    ASSERT_FALSE(prompts.messages.isEmpty());
    ASSERT_EQ(prompts.messages.back().title, QStringLiteral("Warning!"));
    ASSERT_TRUE(core::eexSerializeChecked(tree()).ok);

    struct Case {
        const char *what;
        int section;
        std::vector<int> picked;  // body rows; more than one: a multi-selection by Ctrl clicks
        int named;                // the body row the message names
        bool between;             // refused for a state undo would reach
    };
    // Body rows: 0 P1, 1 the marker, 2 the block, 3 P3, 4 the damaged 0x32, 5 P4.
    const Case cases[] = {
        {"delete of the child event, warned Section", 0, {2}, 2, false},
        {"delete of the child event", 1, {2}, 2, false},
        {"delete of the child event by its marker", 1, {1}, 2, false},
        {"delete of the child event and P3", 1, {2, 3}, 3, true},
        {"delete of the child event and P3, warned Section", 0, {2, 3}, 3, true},
    };
    WatchingPrompts watching;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NodeId block = bodyNode(c.section, 2);
        view()->setExpanded(view()->docModel()->indexOf(block), true);
        ASSERT_TRUE(tree().expanded(block));
        const QString blockKey = tree().key(block);
        std::vector<QString> picked;
        for (int row : c.picked)
            picked.push_back(tree().key(bodyNode(c.section, row)));
        const NodeId namedNode = bodyNode(c.section, c.named);
        const QString named = QStringLiteral("Scene 1, Section %1, %2번째 명령(%3): ")
                                  .arg(c.section + 1)
                                  .arg(c.named + 1)
                                  .arg(tree().text(namedNode));
        if (picked.size() == 1) {
            click(tree().find(picked.front()));
        } else {
            click(tree().find(picked.front()), Qt::ControlModifier);
            for (std::size_t i = 1; i < picked.size(); ++i)
                click(tree().find(picked[i]), Qt::ControlModifier);
            ASSERT_EQ(edit->multiSelect().count(), int(picked.size()));
        }
        const QStringList multiBefore = edit->multiSelect().keys();
        const auto nodesBefore = fixtures::treeNodes(tree());
        const int steps = undoSteps();
        const int shown = watching.messages.size();
        QString currentWhileShown;
        bool openWhileShown = false;
        watching.onMessage = [&] {
            currentWhileShown = currentKey();
            openWhileShown = shownOpen(blockKey);
        };
        edit->deleteCommands();
        watching.onMessage = nullptr;

        ASSERT_EQ(watching.messages.size(), shown + 1);
        const QString text = watching.messages.back().text;
        EXPECT_TRUE(text.startsWith(named)) << text.toStdString() << "\n" << named.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("실행 취소로 돌아가는 중간 단계")), c.between) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("파일을 열 때 손상이 있다고 경고한 곳")), c.section == 0)
            << text.toStdString();
        EXPECT_EQ(fixtures::treeNodes(tree()), nodesBefore);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_FALSE(doc()->modified());
        // The node acted on, while the message is up and after.
        EXPECT_EQ(currentWhileShown, picked.back());
        EXPECT_EQ(currentKey(), picked.back());
        EXPECT_EQ(tree().key(tree().selected()), picked.back());
        // The child event put back shows its branch as before.
        EXPECT_TRUE(openWhileShown);
        EXPECT_TRUE(shownOpen(blockKey));
        // A multi-selection stays as the author made it.
        EXPECT_EQ(edit->multiSelect().keys(), multiBefore);
        click(tree().find(picked.back()));
    }
}

} // namespace
