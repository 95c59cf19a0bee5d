/*
 * Shows the messages of a build step in a list window and turns a chosen entry into a jump to its
 * source line. openErrorWindow closes the former window, records the step and source in the shared
 * ErrorWindowState and builds the new window, whose list copies the messages but reads mode and
 * source from that state when an entry is chosen. The window's constructor enters itself in the
 * state and its destructor takes itself out, so the state must outlive the window.
 */
#include "toolchain/error_window.h"

#include <algorithm>

#include "toolchain/progress_box.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace toolchain {
namespace {

// The first line in the window's normal text colour.
class ErrorHeader : public tv::StaticText {
public:
    using tv::StaticText::StaticText;
    tv::Palette getPalette() const override { return tv::Palette("\x06", 1); }
};

// Normal text, focused and selected entries, divider: window entries 6, 7, 7, 5.
constexpr char kErrorListPalette[] = {6, 7, 7, 5};

}  // namespace

ErrorList::ErrorList(const tv::Rect& bounds, tv::ScrollBar* hScrollBar, tv::ScrollBar* vScrollBar,
                     const MessageTable& messages, const ErrorWindowState& state, std::filesystem::path currentDir,
                     JumpHandler onJump)
    : tv::ListViewer(bounds, 1, hScrollBar, vScrollBar),
      entries_(messages.entries),
      places_(messages.places),
      errors_(state),
      currentDir_(std::move(currentDir)),
      onJump_(std::move(onJump)) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    setRange(static_cast<int>(entries_.size()));
    focusItemNum(0);
}

std::string ErrorList::getText(int item, int) const {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(item)];
}

// False is returned just for an index outside the list. A link message or an entry without a
// target still returns true, but no jump follows.
bool ErrorList::selectItem(int item) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return false;
    if (errors_.mode == StepMode::Link) return true;  // a link message: nothing to go to
    std::optional<JumpTarget> target;
    const auto i = static_cast<std::size_t>(item);
    // A place recorded by the parser wins over one read from the entry's text. The places may be
    // fewer than the entries, hence the index check.
    if (i < places_.size() && !places_[i].file.empty()) target = JumpTarget{places_[i].file, places_[i].line, places_[i].column};
    else target = jumpTarget(entries_[i], errors_.mode, errors_.sourceFile, currentDir_);
    if (!target) return true;
    if (onJump_) onJump_(*target);
    return true;
}

tv::Palette ErrorList::getPalette() const { return tv::Palette(kErrorListPalette, sizeof kErrorListPalette); }

ErrorWindow::ErrorWindow(const tv::Rect& bounds, const MessageTable& messages, const std::string& firstLine,
                         ErrorWindowState& state, std::filesystem::path currentDir, JumpHandler onJump)
    : tv::Window(bounds, "Errors/Warnings", tv::wnNoNumber), errors_(state) {
    paletteKind = tv::WindowPalette::Gray;
    tv::Rect r = getExtent();
    // Shrinking by one on each side keeps the contents inside the frame: in an 80 by 8 window the
    // header takes row 1 and the list rows 2 to 6.
    r.grow(-1, -1);
    auto header = std::make_unique<ErrorHeader>(tv::Rect(r.a.x, r.a.y, r.b.x, r.a.y + 1),
                                                fitFirstLine(firstLine, r.b.x - r.a.x));
    header->growMode = tv::gfGrowHiX;
    add(std::move(header));
    tv::ScrollBar* hBar = standardScrollBar(false, true);
    tv::ScrollBar* vBar = standardScrollBar(true, true);
    list_ = add(std::make_unique<ErrorList>(tv::Rect(r.a.x, r.a.y + 1, r.b.x, r.b.y), hBar, vBar, messages, state,
                                            std::move(currentDir), std::move(onJump)));
    list_->select();
    errors_.window = this;
}

ErrorWindow::~ErrorWindow() {
    // The record is cleared only while it still names this window, so a newer window's entry would
    // survive.
    if (errors_.window == this) errors_.window = nullptr;
}

std::string errorWindowFirstLine(StepMode mode, bool compiled, const std::string& name) {
    if (mode == StepMode::Link) return " Linked      : " + name;
    return (compiled ? " Compiled     : " : " Assembled    : ") + name;
}

// Example: "File: abcdefghij" at width 12 keeps the head "File: " (6), adds "..." (3) and has room
// for 3 more, giving "File: ...hij".
std::string fitFirstLine(const std::string& line, int width) {
    std::size_t chars = 0;
    // UTF-8 continuation bytes (binary 10xxxxxx) are not counted, so the width is compared with
    // characters, not bytes.
    for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
    if (width <= 0 || chars <= static_cast<std::size_t>(width)) return line;
    const std::size_t colon = line.find(": ");
    const std::string head = colon == std::string::npos ? std::string() : line.substr(0, colon + 2);
    constexpr std::string_view kCut = "...";
    // Compared before subtracting, because an unsigned difference below zero would wrap to a huge
    // room.
    const std::size_t room = static_cast<std::size_t>(width) > head.size() + kCut.size()
                                 ? static_cast<std::size_t>(width) - head.size() - kCut.size()
                                 : 0;
    return head + std::string(kCut) + lastChars(line.substr(head.size()), room);
}

// On 25 rows this gives rows 13 up to, not including, 21. On very low screens the top stops at 0
// and the height at no less than 4 rows.
tv::Rect errorWindowBounds(tv::Point screen) {
    int top = std::max(0, screen.y - 12);
    int bottom = std::max(top + 4, screen.y - 4);
    return tv::Rect(0, top, screen.x, bottom);
}

void closeErrorWindow(ErrorWindowState& state) {
    if (!state.window) return;
    // The pointer is copied first, because the window's destructor clears state.window.
    ErrorWindow* old = state.window;
    if (tv::Group* owner = old->owner()) owner->destroy(old);
    state.window = nullptr;
}

void closeStaleErrorWindow(ErrorWindowState& state, StepMode mode, const std::string& sourceFile) {
    if (!state.window) return;
    if (mode == StepMode::Link ? state.mode == StepMode::Link
                               : state.mode == StepMode::Assemble && state.sourceFile == sourceFile)
        closeErrorWindow(state);
}

ErrorWindow* openErrorWindow(tv::Group& desktop, tv::Point screen, ErrorWindowState& state,
                             const MessageTable& messages, StepMode mode, const std::string& sourceFile,
                             const std::string& firstLine, std::filesystem::path currentDir,
                             JumpHandler onJump) {
    // The old window must go before the new one is built, since the constructor overwrites the
    // only record of it.
    closeErrorWindow(state);
    state.mode = mode;
    state.sourceFile = sourceFile;
    return desktop.add(std::make_unique<ErrorWindow>(errorWindowBounds(screen), messages, firstLine, state,
                                                     std::move(currentDir), std::move(onJump)));
}

}  // namespace toolchain
