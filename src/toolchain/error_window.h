// The Errors/Warnings window: the messages of the last build step under a
// line that names the step and its file. Choosing a message of an assemble
// step hands its file and line to the program through a callback.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "toolchain/error_jump.h"
#include "toolchain/message_table.h"
#include "tv/list_viewer.h"
#include "tv/window.h"

namespace toolchain {

class ErrorWindow;

// Opens (or brings to the front) the file's edit window, marks the line and
// selects the window; supplied by the program.
using JumpHandler = std::function<void(const JumpTarget&)>;

// Program-wide record of the one Errors/Warnings window.
struct ErrorWindowState {
    ErrorWindow* window = nullptr;  // owned by the desktop
    StepMode mode = StepMode::Assemble;
    std::string sourceFile;  // the step's source file
    bool open() const { return window != nullptr; }
};

class ErrorList : public tv::ListViewer {
public:
    // Long entries scroll sideways with `hScrollBar` (Left and Right).
    ErrorList(const tv::Rect& bounds, tv::ScrollBar* hScrollBar, tv::ScrollBar* vScrollBar,
              const MessageTable& messages, const ErrorWindowState& state, std::filesystem::path currentDir,
              JumpHandler onJump);
    std::string getText(int item, int maxWidth) const override;
    bool selectItem(int item) override;
    tv::Palette getPalette() const override;

private:
    std::vector<MessageEntry> entries_;  // a copy: later steps do not change it
    std::vector<MessagePlace> places_;   // where each entry points, when known
    const ErrorWindowState& errors_;
    std::filesystem::path currentDir_;
    JumpHandler onJump_;
};

class ErrorWindow : public tv::Window {
public:
    ErrorWindow(const tv::Rect& bounds, const MessageTable& messages, const std::string& firstLine,
                ErrorWindowState& state, std::filesystem::path currentDir, JumpHandler onJump);
    ~ErrorWindow() override;
    ErrorList* list() const { return list_; }

private:
    ErrorWindowState& errors_;
    ErrorList* list_ = nullptr;
};

// " Assembled    : ", " Compiled     : " or " Linked      : " and the name.
std::string errorWindowFirstLine(StepMode mode, bool compiled, const std::string& name);

// The first line fitted to `width` columns: a name too long for it loses
// its start ("...", then the end of the name), the words before it stay.
std::string fitFirstLine(const std::string& line, int width);

// The window's place on a screen of `screen` size, in the desktop's
// coordinates: the full width, rows height-12 to height-4.
tv::Rect errorWindowBounds(tv::Point screen);

// Closes the window when it is open.
void closeErrorWindow(ErrorWindowState& state);

// A step that ended without messages makes the old ones of the same step
// stale: the window of that source (or of a link, for a link step) closes.
void closeStaleErrorWindow(ErrorWindowState& state, StepMode mode, const std::string& sourceFile);

// Closes the window that is open, then inserts a new one into `desktop`.
ErrorWindow* openErrorWindow(tv::Group& desktop, tv::Point screen, ErrorWindowState& state,
                             const MessageTable& messages, StepMode mode, const std::string& sourceFile,
                             const std::string& firstLine, std::filesystem::path currentDir,
                             JumpHandler onJump);

}  // namespace toolchain
