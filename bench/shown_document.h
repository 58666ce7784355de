#pragma once
// A document opened and shown as the window holds it: its tree view
// (offscreen) with the rows the reader left expanded, and the context the
// edits run with. Shared by the benchmarks of window operations and edits.
#include "scenario_bench_support.h"

#include "core/edit_context.h"
#include "core/edit_history.h"
#include "core/key_serial.h"
#include "workspace/doc_tree_model.h"
#include "workspace/document.h"
#include "workspace/scenario_tree_view.h"

#include <QApplication>

#include <memory>

namespace bench {

struct ShownDocument {
    std::unique_ptr<workspace::ScenarioTreeView> view;
    workspace::Document *doc = nullptr;

    bool open(const Scenario &s)
    {
        doc = new workspace::Document(1);
        view.reset(doc->view());
        core::DocTree fresh;
        if (!loadScenario(s, fresh))
            return false;
        doc->tree().swapContent(fresh);
        view->resize(800, 600);
        view->show();
        QApplication::processEvents();
        return true;
    }
    // Lays out and paints every shown row again, whatever is pending.
    void settle()
    {
        view->doItemsLayout();
        QApplication::processEvents();
    }
};

// A shown document with its history, as the window holds it.
struct OpenTree {
    ShownDocument shown;
    bool ok_;
    core::KeySerial serial = 1u << 30;
    core::DocTree &tree;
    core::EditContext ctx;
    explicit OpenTree(const Scenario &s, bool &ok)
        : ok_(shown.open(s)), tree(shown.doc->tree()),
          ctx{tree, serial, shown.doc->history(), captionContext()}
    {
        ok = ok_;
    }
};

} // namespace bench
