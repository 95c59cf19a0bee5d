// Recorders for what the editor layer calls up to: the core's observer (for
// a core without a view) and the editor view's host.
#pragma once
#include <string>
#include <vector>

#include "editor/editor_core.h"
#include "editor/editor_host.h"

namespace testsupport {

struct CoreEvents : editor::CoreObserver {
    void redraw(unsigned flags) override { redraws.push_back(flags); }
    void cursorShapeChanged() override { ++shapeChanges; }
    void pushKey(term::KeyCode key) override { keys.push_back(key); }
    void beep() override { ++beeps; }
    void textChanged() override { ++changes; }

    std::vector<unsigned> redraws;
    std::vector<term::KeyCode> keys;
    int shapeChanges = 0;
    int beeps = 0;
    int changes = 0;
};

struct EditorHostRecorder : editor::EditorHost {
    void sourceEdited() override { ++edits; }
    void copyToSystemClipboard(const std::string& text) override { copies.push_back(text); }

    int edits = 0;
    std::vector<std::string> copies;
};

// For benchmarks and fuzzers, which run long: the calls are dropped.
struct NoView final : editor::CoreObserver {
    void redraw(unsigned) override {}
    void cursorShapeChanged() override {}
    void pushKey(term::KeyCode) override {}
    void beep() override {}
    void textChanged() override {}
};

struct NoHost final : editor::EditorHost {
    void sourceEdited() override {}
    void copyToSystemClipboard(const std::string&) override {}
};

}  // namespace testsupport
