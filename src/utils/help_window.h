// The help window: a modal window titled "Zarn Help" with the help viewer,
// which shows one topic at a time, selects and follows its links, and keeps
// the history that Alt+F1 goes back through.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "term/keys.h"
#include "tv/window.h"
#include "utils/help_file.h"
#include "utils/help_layout.h"
#include "utils/help_state.h"

namespace tv {
class Program;
class ScrollBar;
}  // namespace tv

namespace utils {

inline constexpr std::size_t kHelpHistoryLimit = 20;
inline constexpr term::KeyCode kHelpForwardKey = term::kbCtrlF1;
inline constexpr int kHelpWidth = 50, kHelpHeight = 18;

class HelpViewer : public tv::View {
public:
    HelpViewer(const tv::Rect& bounds, tv::ScrollBar* hScroll, tv::ScrollBar* vScroll, const HelpFile& file,
               HelpState& state, tv::HelpCtx context);

    void draw() override;
    void handleEvent(tv::Event& event) override;
    void changeBounds(const tv::Rect& bounds) override;
    tv::Palette getPalette() const override;

    tv::HelpCtx context() const { return history_.back().first; }
    const HelpLayout& layout() const { return layout_; }
    int selected() const { return selected_; }
    // The text of the selected link, empty when none.
    std::string selectedText() const;
    tv::Point delta() const { return delta_; }
    std::size_t historySize() const { return history_.size(); }

    void selectLink(int index);
    // Selects the first link without scrolling to it.
    void selectFirstLink();
    void followLink(int index);
    void goBack();
    // Ctrl+F1: the topic Alt+F1 went back from, until another link is followed.
    void goForward();
    std::size_t forwardSize() const { return forward_.size(); }

private:
    tv::ScrollBar* hScroll_;
    tv::ScrollBar* vScroll_;
    const HelpFile& file_;
    HelpState& help_;
    HelpTopic topic_;
    HelpLayout layout_;
    int selected_ = -1;
    tv::Point delta_;
    // (context, link selected in the topic left); entry 0 the first topic.
    std::vector<std::pair<tv::HelpCtx, int>> history_;
    std::vector<std::pair<tv::HelpCtx, int>> forward_;  // the entries going back dropped, latest last
    std::string typed_;  // the opcode list's type-ahead: the letters typed so far
    bool firstTopic_ = false;  // opened on the opcode list, no link followed yet
    bool settingLimits_ = false;  // the scroll bars' reports are our own

    void load(tv::HelpCtx ctx);
    // Opens `target` as a followed link, `leftSelected` the link to restore on going back.
    void followContext(tv::HelpCtx target, int leftSelected);
    void updateLimits();
    void scrollTo(int x, int y);
    void makeSelectedVisible();
    void runPendingSearch();
    bool opcodeKey(const tv::KeyEvent& key);
    int linkAt(tv::Point local) const;
};

class HelpWindow : public tv::Window {
public:
    HelpWindow(const tv::Rect& bounds, const HelpFile& file, HelpState& state, tv::HelpCtx context);
    void handleEvent(tv::Event& event) override;
    tv::Palette getPalette() const override;
    HelpViewer& viewer() const { return *viewer_; }

private:
    HelpState& help_;
    HelpViewer* viewer_ = nullptr;
};

// Where a help window opens in a desktop of `desktopSize`: the remembered
// bounds, else centred, 50 x 18 on the 80 x 23 desktop of an 80 x 25 screen
// and larger on larger ones (five eighths of the width, three quarters of
// the height).
tv::Rect helpWindowBounds(const HelpState& state, tv::Point desktopSize);

// The context a help window opens on: `context` when it has a topic, else
// the innermost of the running commands' contexts that has one (F1 in a
// dialog opens the topic of the command that opened it), else `context`.
tv::HelpCtx helpContextFor(const HelpFile& file, tv::HelpCtx context, const std::vector<tv::HelpCtx>& running);

// Opens the help file at `path` on `context` and runs the help window
// modally on the program's desktop, on helpContextFor the state's running
// commands. When the file cannot be read,
// `showError` gets "Could not open help file." and no window opens.
void runHelp(tv::Program& program, HelpState& state, const std::string& path, tv::HelpCtx context,
             const std::function<void(const std::string&)>& showError);

}  // namespace utils
