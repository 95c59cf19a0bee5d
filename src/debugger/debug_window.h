// The debugger's windows: registers, memory, watches, call stack, code and
// the program's output. Each shows the rows its source gives, highlighting
// the changed part of a row and the current row; keys the window does not
// use itself go to the source.
#pragma once
#include <cstdint>
#include <vector>

#include "debugger/debug_rows.h"
#include "tv/window.h"

namespace debugger {

enum class DebugPane : std::uint8_t { Registers, Memory, Watches, Stack, Code, Output, Locals, Console, Breakpoints };
inline constexpr int kPaneCount = 9;
// The help contexts of the panes, in their order: Registers 1109 ...
// Output 1114, Locals 1115, the gdb command line 1116, Breakpoints 1117.
inline constexpr int kFirstPaneHelp = 1109;

// What a debugger window shows and what it does with a key.
class PaneSource {
public:
    virtual ~PaneSource() = default;
    virtual std::vector<DebugRow> paneRows(DebugPane pane) = 0;
    // True when the key was used.
    virtual bool paneKey(DebugPane pane, const tv::KeyEvent& key, int selectedRow) = 0;
    // The window is going: forget it.
    virtual void paneClosed(DebugPane pane) = 0;
};

class DebugRowsView : public tv::View {
public:
    DebugRowsView(const tv::Rect& bounds, DebugPane pane, PaneSource& source);
    void draw() override;
    void handleEvent(tv::Event& event) override;
    // Takes the rows anew from the source and redraws.
    void update();
    // Selects the first row and shows the rows from the top (the rows
    // became others, as when the registers window changes its view).
    void toTop();
    const std::vector<DebugRow>& rows() const { return rows_; }
    int selected() const { return selected_; }
    // The source is going before the view: the rows stay as they are.
    void detach() { source_ = nullptr; }

private:
    DebugPane pane_;
    PaneSource* source_;
    std::vector<DebugRow> rows_;
    int selected_ = 0, top_ = 0;
    void keepVisible();
};

class DebugWindow : public tv::Window {
public:
    DebugWindow(const tv::Rect& bounds, std::string title, DebugPane pane, PaneSource& source);
    ~DebugWindow() override;
    DebugPane pane() const { return pane_; }
    DebugRowsView& view() const { return *view_; }
    // The source is going before the window (the program ends).
    void detach();

private:
    DebugPane pane_;
    PaneSource* source_;
    DebugRowsView* view_ = nullptr;
};

}  // namespace debugger
