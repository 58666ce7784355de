/*
 * SetUp builds the whole scene in order: it points the settings at a file in the temporary folder,
 * writes the sample scenario there as a.eex, gives it to the window as a startup file and runs the
 * first activation, so each test starts with exactly one tab showing that scenario. TearDown puts
 * the earlier settings path back. doc, tree and view always read the Documents' current tab, so
 * after openBytes opens a second file they reach the new one. Tests find nodes by their place
 * (section, locked, headEnd) or by the hex start of a record's key, and drive the view with real
 * mouse clicks and key presses.
 */
#pragma once
// A main window with its documents and edit commands, one hand-built
// scenario open in a tab, answered prompts and a settings file of its own:
// what the in-process tests of the edit commands, tree keys and
// multi-selection share.
#include "core/edit_history_test_doc.h"
#include "core/settings.h"
#include "platform/prompts.h"
#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/documents.h"
#include "workspace/edit_commands.h"
#include "workspace/main_window.h"
#include "workspace/scenario_tree_view.h"
#include "menu_item.h"
#include "support/active_window.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace edit_window {

using namespace edit_test;

// These are inline variables, so every test file that includes this header uses the same A to D
// bytes. Tests can compare serialised output against them directly.
inline const QByteArray A = plain(1), B = plain(2), C = plain(3), D = plain(4);
inline const QByteArray H1 = plain(0x21);
inline const QByteArray blk = fixtures::hexBytes("6E 00 04 00 32 00 00 00");

// Locked comment and H1 in the head; A, B, C, a child event (blk holding D), in the body.
inline QByteArray sampleBody() { return A + B + C + childEvent(blk, D); }
// A file with one Section. SetUp writes it as a.eex before every test.
inline QByteArray sample() { return eexFile({{lockedComment() + H1, sampleBody()}}); }

// Member order matters. prompts is built before the window and destroyed after it, so scripted
// answers exist for the window's whole life. The window is destroyed before the temporary folder
// it reads from. docs and edit stay null until SetUp sets them.
struct EditWindow : ::testing::Test
{
    QTemporaryDir dir;
    QString previousIni;
    platform::ScriptedPrompts prompts;
    workspace::MainWindow w;
    workspace::Documents *docs = nullptr;
    workspace::EditCommands *edit = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Keep the caller's settings path so TearDown can restore it. Then redirect it before any
        // window part is created, so every settings read and write in the test goes to this
        // folder.
        previousIni = core::iniPath();
        core::setIniPath(dir.filePath("Q_T.ini"));
        docs = new workspace::Documents(w);
        edit = workspace::EditCommands::of(w);
        ASSERT_NE(edit, nullptr);
        w.resize(600, 800);
        // The window finds the file through setStartupFiles, and firstActivation then opens it.
        // The assertion below checks that this gives exactly one tab.
        ASSERT_TRUE(writeBytes("a.eex", sample()));
        w.setStartupFiles({dir.filePath("a.eex")});
        w.firstActivation();
        w.show();
        w.activateWindow();
        // The window must really be active, or QTest mouse clicks and key presses may not reach
        // the tree view.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(testsupport::isActive(w));
        ASSERT_EQ(docs->tabCount(), 1);
    }
    void TearDown() override { core::setIniPath(previousIni); }

    bool writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Returns false if the file cannot be opened or the write is short. QFile closes and
        // flushes when f leaves scope, which happens before openBytes asks Documents to read the
        // file.
        return f.write(bytes) == bytes.size();
    }
    bool openBytes(const QString &name, const QByteArray &bytes)
    {
        // The && short-circuits, so nothing is opened when writing fails.
        return writeBytes(name, bytes) && docs->openFiles({dir.filePath(name)});
    }

    workspace::Document *doc() const { return docs->current(); }
    core::DocTree &tree() const { return doc()->tree(); }
    workspace::ScenarioTreeView *view() const { return docs->currentView(); }
    QAction *act(const char *name) const { return menutest::menuItem(w, name); }

    QByteArray bytes() const
    {
        const core::EexSerializeResult r = core::eexSerialize(tree());
        EXPECT_TRUE(r.ok);
        return r.bytes;
    }
    core::NodeId byRecord(const QByteArray &record) const
    {
        const QString hex = fixtures::toHex(record);
        // Indices run from 1 to count. The first node in that order whose key's record part starts
        // with the record's hex wins, so of two equal records only the earlier one is found. With
        // no match the result is kNoNode.
        for (int i = 1; i <= tree().count(); ++i)
            if (core::recordPart(tree().key(tree().byIndex(i))).startsWith(hex))
                return tree().byIndex(i);
        return core::kNoNode;
    }
    // Takes the first child of the root, then that node's first child, which is Section 1 of Scene
    // 1. locked and headEnd are that Section's first and last children.
    core::NodeId section() const { return tree().child(tree().child(tree().root(), 0), 0); }
    core::NodeId locked() const { return tree().firstChild(section()); }
    core::NodeId headEnd() const { return tree().lastChild(section()); }

    void select(core::NodeId n) { view()->selectNode(n); }
    // A real mouse click on the node's row, with modifiers.
    void click(core::NodeId n, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QModelIndex index = view()->docModel()->indexOf(n);
        // Scroll first, then process events so the view lays out. Only after that does visualRect
        // give the on-screen rectangle of the row, and the click lands at its centre.
        view()->scrollTo(index);
        QCoreApplication::processEvents();
        const QRect r = view()->visualRect(index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, r.center());
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Focus goes to the view first so the key press reaches it and not some other widget.
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key(k), mods);
    }
    int undoSteps() const { return doc()->history().undoStepCount(); }
};

} // namespace edit_window
