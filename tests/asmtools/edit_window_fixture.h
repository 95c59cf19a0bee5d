// A headless desktop with the program-wide records of the editor and the
// source tools, for tests of edit windows and the source editor: opens
// windows on files or on texts and reads the editor's cells back.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/source_tools_context.h"
#include "editor/editor_context.h"
#include "tv/program.h"
#include "tv/tv_test_support.h"
#include "support/source_tools_host.h"
#include "support/temp_dir.h"

namespace srcedtest {

using testsupport::TempDir;

// The records outlive the desktop: they are declared first.
struct SourceDesk {
    editor::EditorContext context;
    asmtools::SourceToolsContext tools;
    testsupport::SourceHostRecorder host;
    TempDir dir;
    tvtest::Harness<> h;

    explicit SourceDesk(int cols = 80, int rows = 25) : h(cols, rows) {
        tools.printer.searchPath = dir.path() + "/no-printer";
    }

    asmtools::EditWindow* open(const std::string& file, int number, tv::Rect bounds = {}) {
        if (bounds.empty()) bounds = h.desktop().getExtent();
        auto w = std::make_unique<asmtools::EditWindow>(bounds, file, number, context, tools, host);
        return static_cast<asmtools::EditWindow*>(h.program.insertWindow(std::move(w)));
    }
    // A window on a new file holding `text`.
    asmtools::EditWindow* openText(const std::string& name, const std::string& text, int number = 1,
                                   tv::Rect bounds = {}) {
        return open(dir.write(name, text), number, bounds);
    }
    // Sends a command to the focused view and runs the loop until the
    // queued input is used up.
    void command(tv::CommandCode c) {
        h.put(tv::Event::command(c));
        h.run();
    }
    // Screen position of an editor cell.
    static tv::Point cellOf(const editor::TextEditor& e, int x, int y) { return e.makeGlobal({x, y}); }
    std::uint8_t attrAt(const editor::TextEditor& e, int x, int y) const {
        const tv::Point p = cellOf(e, x, y);
        return h.attr(p.x, p.y);
    }
    // The editor's row `y` as shown, `n` characters from its left edge.
    std::string rowText(const editor::TextEditor& e, int y, int n) const {
        const tv::Point p = cellOf(e, 0, y);
        return tvtest::cols(h.line(p.y), p.x, n);
    }
};

}  // namespace srcedtest
