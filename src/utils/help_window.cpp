/*
 * Runs the help as a modal window that shows one topic at a time. runHelp reads the help file or
 * reuses the one kept in HelpState, picks the context, and runs a HelpWindow until it closes. The
 * window itself takes Esc and F5; other events go on to HelpViewer, which turns keys and clicks
 * into a new selection, scroll position or topic. Each change of topic goes through load, which
 * resets selection and scrolling, so a link has to be selected after it and not before. A keyword
 * left in HelpState is looked up at the viewer's first event, once the window is running.
 */
#include "utils/help_window.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/status_line.h"
#include "utils/topic_search.h"

namespace utils {

namespace {

// The window's colours: entries 64 to 71 of the application palette.
constexpr tv::Palette kHelpWindowPalette("\x40\x41\x42\x43\x44\x45\x46\x47", 8);
// The viewer's normal text, keyword and selected keyword in the window's palette.
constexpr tv::Palette kHelpViewerPalette("\x06\x07\x08", 3);
// Positions in kHelpViewerPalette, counted from 1, so the order here must match the order of its
// entries.
constexpr std::uint8_t kText = 1, kKeyword = 2, kSelectedKeyword = 3;

// Accepts 0x20 to 0x7E without Alt or Ctrl. Shift is let through, so capital letters count as
// typed text.
bool isPrintable(const tv::KeyEvent& k) {
    const std::uint8_t c = k.charCode();
    return c >= 0x20 && c < 0x7F && !(k.mods & (term::modAlt | term::modCtrl));
}

}  // namespace

// --- viewer -------------------------------------------------------------------

HelpViewer::HelpViewer(const tv::Rect& bounds, tv::ScrollBar* hScroll, tv::ScrollBar* vScroll, const HelpFile& file,
                       HelpState& state, tv::HelpCtx context)
    : View(bounds), hScroll_(hScroll), vScroll_(vScroll), file_(file), help_(state) {
    options |= tv::ofSelectable | tv::ofFirstClick;
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    // The scroll bars report their changes by broadcast; without this bit the text would not
    // follow them.
    eventMask |= tv::evBroadcast;
    // The first entry left no topic behind, hence -1. goBack never removes it, because context()
    // reads the last entry and needs one to exist.
    history_.push_back({context, -1});
    firstTopic_ = context == hcOpcodeList;
    load(context);
    selectFirstLink();
}

tv::Palette HelpViewer::getPalette() const { return kHelpViewerPalette; }

// Replaces topic and layout and returns to the top with nothing selected. The history is left
// alone: callers update it first and select a link afterwards.
void HelpViewer::load(tv::HelpCtx ctx) {
    topic_ = file_.topic(ctx);
    layout_ = layoutTopic(topic_, size_.x);
    selected_ = -1;
    delta_ = {};
    updateLimits();
    drawView();
}

void HelpViewer::updateLimits() {
    // The bars report each change back; while both are being set the
    // second bar still holds its old value, which must not undo the first.
    const tv::Point keep = delta_;
    // A bar's range ends where the last line or column reaches the edge of the view: 40 lines in
    // 16 rows give 0 to 24, with a page step of 15 so that one row stays in sight. Text that fits
    // gives the range 0 to 0.
    settingLimits_ = true;
    if (hScroll_) hScroll_->setParams(delta_.x, 0, std::max(0, layout_.widest - size_.x), std::max(1, size_.x - 1), 1);
    if (vScroll_)
        vScroll_->setParams(delta_.y, 0, std::max(0, static_cast<int>(layout_.lines.size()) - size_.y),
                            std::max(1, size_.y - 1), 1);
    settingLimits_ = false;
    delta_ = keep;
}

void HelpViewer::changeBounds(const tv::Rect& bounds) {
    // The links are in text order, so an index still means the same link after the text is wrapped
    // to another width. Its line and column may differ, so it is scrolled into view again.
    const int keepIndex = selected_;
    View::changeBounds(bounds);
    layout_ = layoutTopic(topic_, size_.x);
    selected_ = keepIndex < static_cast<int>(layout_.links.size()) ? keepIndex : -1;
    updateLimits();
    makeSelectedVisible();
    drawView();
}

std::string HelpViewer::selectedText() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(layout_.links.size())) return {};
    return layout_.links[static_cast<std::size_t>(selected_)].text;
}

void HelpViewer::scrollTo(int x, int y) {
    // Both positions are limited to the ranges updateLimits gives the bars: with 40 lines in 16
    // rows, a y of 30 becomes 24.
    x = std::clamp(x, 0, std::max(0, layout_.widest - size_.x));
    y = std::clamp(y, 0, std::max(0, static_cast<int>(layout_.lines.size()) - size_.y));
    if (tv::Point{x, y} == delta_) return;
    delta_ = {x, y};
    updateLimits();
    drawView();
}

void HelpViewer::makeSelectedVisible() {
    if (selected_ < 0 || selected_ >= static_cast<int>(layout_.links.size())) return;
    const PlacedLink& l = layout_.links[static_cast<std::size_t>(selected_)];
    int x = delta_.x, y = delta_.y;
    if (l.line < y) y = l.line;
    else if (l.line >= y + size_.y) y = l.line - size_.y + 1;
    if (l.column < x) x = l.column;
    else if (l.column + l.width > x + size_.x) x = l.column + l.width - size_.x;
    scrollTo(x, y);
}

void HelpViewer::selectFirstLink() {
    // The topic opens at its top even when its first link (a "See also"
    // line) lies further down: Tab then scrolls to the links.
    selected_ = layout_.links.empty() ? -1 : 0;
    drawView();
}

void HelpViewer::selectLink(int index) {
    const int n = static_cast<int>(layout_.links.size());
    // An index out of range goes to the nearest link, so the -1 of a topic left without a
    // selection selects its first link, and a topic without links stays at -1.
    selected_ = n == 0 ? -1 : std::clamp(index, 0, n - 1);
    makeSelectedVisible();
    drawView();
}

void HelpViewer::followLink(int index) {
    // With nothing selected the index is -1, and Enter has no effect. The target is handed over by
    // value, since load replaces the layout that holds it.
    if (index < 0 || index >= static_cast<int>(layout_.links.size())) return;
    followContext(layout_.links[static_cast<std::size_t>(index)].target, index);
}

void HelpViewer::followContext(tv::HelpCtx target, int leftSelected) {
    // A newly followed link starts another path, so the topics gone back from can no longer be
    // reached with goForward.
    forward_.clear();
    typed_.clear();
    // A full history still lets links be followed; they are just not recorded.
    if (history_.size() < kHelpHistoryLimit) history_.push_back({target, leftSelected});
    else history_.back().first = target;
    firstTopic_ = false;
    load(target);
    selectFirstLink();
}

void HelpViewer::goBack() {
    if (history_.size() <= 1) return;
    // An entry holds its own topic and the link left in the topic before it. With {A, -1}, {B, 3},
    // going back moves {B, 3} to forward_, loads A and selects link 3. firstTopic_ is not set
    // again, so type-ahead stays off after the return.
    const int restore = history_.back().second;
    forward_.push_back(history_.back());
    history_.pop_back();
    typed_.clear();
    load(history_.back().first);
    selectLink(restore);
}

void HelpViewer::goForward() {
    if (forward_.empty()) return;
    // Needs no check against kHelpHistoryLimit: goBack took this entry out of the history, and
    // following a link empties forward_. The entry keeps the link index it was recorded with.
    history_.push_back(forward_.back());
    forward_.pop_back();
    typed_.clear();
    firstTopic_ = false;
    load(history_.back().first);
    selectFirstLink();
}

void HelpViewer::runPendingSearch() {
    // Cleared before the search so that it runs once, whatever the search finds. The link indexes
    // in the result refer to the layout passed in, so they must be used before another topic is
    // loaded.
    help_.searchPending = false;
    const TopicSearchResult found = searchTopic(file_, layout_, {help_.keyword, help_.alternatives, help_.operands});
    switch (found.kind) {
    case TopicSearchResult::Kind::FollowLink: return followLink(found.link);
    case TopicSearchResult::Kind::OpenTopic: return followContext(found.topic, selected_);
    case TopicSearchResult::Kind::NotFound: break;
    }
    if (found.link >= 0) selectLink(found.link);
    // The list stays open; the status line says why.
    if (tv::Program* p = program(); p && p->statusLine()) p->statusLine()->showNote(noTopicNote(help_.keyword));
}

// Returns false for a key it does not use, which handleEvent then leaves uncleared. Left and Right
// wrap around: with 5 links, Left from 0 gives (0 + 4) % 5 = 4. No selection counts as link 0.
bool HelpViewer::opcodeKey(const tv::KeyEvent& key) {
    const int n = static_cast<int>(layout_.links.size());
    if (n == 0) return false;
    const int s = std::max(selected_, 0);
    if (key.code == term::kbLeft) selectLink((s + n - 1) % n);
    else if (key.code == term::kbRight) selectLink((s + 1) % n);
    else if (key.code == term::kbUp) {
        const int to = linkInRowAbove(layout_, s);
        selectLink(to);
        // On the first row of links the view goes right to the top, so that the lines above the
        // links show too.
        if (layout_.links[static_cast<std::size_t>(to)].line == layout_.links.front().line) scrollTo(delta_.x, 0);
    } else if (key.code == term::kbDown) {
        selectLink(linkInRowBelow(layout_, s));
    } else if (firstTopic_ && isPrintable(key)) {
        // Type-ahead: the first link beginning with the letters typed so
        // far; a letter that matches none after them starts afresh.
        typed_ += static_cast<char>(key.charCode());
        // After "AD", a typed "S" looks for "ADS"; if no link begins so, typed_ becomes "S" and
        // the search is repeated. A letter without any match keeps the selection but is still used
        // up.
        int found = linkByPrefix(layout_, typed_);
        if (found < 0) {
            typed_.assign(1, static_cast<char>(key.charCode()));
            found = linkByPrefix(layout_, typed_);
        }
        if (found >= 0) selectLink(found);
        return true;
    } else {
        return false;
    }
    typed_.clear();
    return true;
}

int HelpViewer::linkAt(tv::Point local) const {
    // Adding the scroll offset turns a view position into a text position. The end column is
    // exclusive: a link at column 12 with width 3 covers 12 to 14.
    const tv::Point p = local + delta_;
    for (std::size_t i = 0; i < layout_.links.size(); ++i) {
        const PlacedLink& l = layout_.links[i];
        if (l.line == p.y && p.x >= l.column && p.x < l.column + l.width) return static_cast<int>(i);
    }
    return -1;
}

void HelpViewer::handleEvent(tv::Event& event) {
    // Done before the event is handled, so that the event acts on the topic found. The link count
    // below is read afterwards because the search may load another layout.
    if (help_.searchPending && event.what != tv::evNothing) runPendingSearch();
    View::handleEvent(event);
    const int n = static_cast<int>(layout_.links.size());
    switch (event.what) {
    case tv::evKeyDown: {
        const tv::KeyEvent& k = event.key;
        if (!isPrintable(k)) typed_.clear();
        if (k.code == term::kbTab) {
            if (n > 0) selectLink((std::max(selected_, -1) + 1) % n);
        } else if (k.code == term::kbShiftTab) {
            if (n > 0) selectLink(selected_ <= 0 ? n - 1 : selected_ - 1);
        } else if (k.code == term::kbEnter) {
            followLink(selected_);
        } else if (k.code == term::kbAltF1) {
            goBack();
        } else if (k.code == kHelpForwardKey) {
            goForward();
        } else if (!(isOpcodeList(layout_) && opcodeKey(k))) {
            return;  // left to the scroll bars
        }
        clearEvent(event);
        return;
    }
    case tv::evMouseDown: {
        const int at = linkAt(makeLocal(event.mouse.where));
        if (at >= 0) {
            selectLink(at);
            if (event.mouse.doubleClick) followLink(at);
        }
        clearEvent(event);
        return;
    }
    case tv::evBroadcast:
        // Reports sent while updateLimits sets the bars are skipped, as are those of other scroll
        // bars. delta_ is set directly here since the bars already hold the new values.
        if (event.message.command == tv::cmScrollBarChanged && !settingLimits_ &&
            (event.message.infoPtr == hScroll_ || event.message.infoPtr == vScroll_)) {
            const int x = hScroll_ ? hScroll_->value : delta_.x;
            const int y = vScroll_ ? vScroll_->value : delta_.y;
            if (!(tv::Point{x, y} == delta_)) {
                delta_ = {x, y};
                drawView();
            }
        }
        return;
    default: return;
    }
}

void HelpViewer::draw() {
    const std::uint8_t normal = getColor(kText), keyword = getColor(kKeyword),
                       chosen = getColor(kSelectedKeyword);
    tv::DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        const int line = y + delta_.y;
        b.moveChar(0, U' ', normal, size_.x);
        if (line >= 0 && line < static_cast<int>(layout_.lines.size())) {
            // Drawn from column 0 of the line, shifted left by delta.x.
            tv::DrawBuffer whole(std::max(layout_.widest, size_.x + delta_.x));
            whole.moveChar(0, U' ', normal, whole.width());
            whole.moveStr(0, layout_.lines[static_cast<std::size_t>(line)], normal);
            // The links are in line order: start at the first of this line.
            const auto first = std::lower_bound(layout_.links.begin(), layout_.links.end(), line,
                                                [](const PlacedLink& l, int y) { return l.line < y; });
            // Only the attributes change, over text already in the buffer. The loop stops at the
            // first link of a later line, which relies on the links being ordered by line.
            for (auto i = static_cast<std::size_t>(first - layout_.links.begin()); i < layout_.links.size(); ++i) {
                const PlacedLink& l = layout_.links[i];
                if (l.line != line) break;
                const std::uint8_t attr = static_cast<int>(i) == selected_ ? chosen : keyword;
                for (int x = l.column; x < l.column + l.width && x < whole.width(); ++x) whole.putAttribute(x, attr);
            }
            // The buffer is at least size_.x + delta_.x wide, so the copy fills the row even past
            // the end of the text: a view of 48 shifted by 10 reads columns 10 to 57.
            b.moveBuf(0, whole.data() + delta_.x, std::min(size_.x, whole.width() - delta_.x));
        }
        writeLine(0, y, size_.x, 1, b);
    }
}

// --- window -------------------------------------------------------------------

HelpWindow::HelpWindow(const tv::Rect& bounds, const HelpFile& file, HelpState& state, tv::HelpCtx context)
    : Window(bounds, "Zarn Help", tv::wnNoNumber), help_(state) {
    // The bars must exist before the viewer, whose constructor loads a topic and sets their
    // ranges.
    tv::ScrollBar* h = standardScrollBar(false, true);
    tv::ScrollBar* v = standardScrollBar(true, true);
    tv::Rect inner = getExtent();
    inner.grow(-1, -1);
    viewer_ = add(std::make_unique<HelpViewer>(inner, h, v, file, state, context));
    viewer_->select();
}

tv::Palette HelpWindow::getPalette() const { return kHelpWindowPalette; }

void HelpWindow::handleEvent(tv::Event& event) {
    // Esc and F5 are taken before the base class passes events on, so the viewer does not see
    // them. The bounds are saved here for the next window.
    if (event.what == tv::evKeyDown && event.key.code == term::kbEsc) {
        help_.bounds = getBounds();
        clearEvent(event);
        endModal(tv::cmCancel);
        return;
    }
    if (event.what == tv::evKeyDown && event.key.code == term::kbF5) {
        clearEvent(event);
        zoom();
        return;
    }
    Window::handleEvent(event);
}

tv::Rect helpWindowBounds(const HelpState& state, tv::Point desktopSize) {
    if (state.bounds) return *state.bounds;
    // A desktop of 80 x 23 gives w = max(50, 50) = 50 and h = max(18, 17) = 18, placed at x = 15,
    // y = 2. One of 160 x 48 gives 100 x 36 at 30, 6. The outer min keeps the window within a
    // smaller desktop.
    const int w = std::min(std::max(kHelpWidth, desktopSize.x * 5 / 8), desktopSize.x);
    const int h = std::min(std::max(kHelpHeight, desktopSize.y * 3 / 4), desktopSize.y);
    const int x = (desktopSize.x - w) / 2, y = (desktopSize.y - h) / 2;
    return {x, y, x + w, y + h};
}

tv::HelpCtx helpContextFor(const HelpFile& file, tv::HelpCtx context, const std::vector<tv::HelpCtx>& running) {
    if (file.has(context)) return context;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (file.has(*it)) return *it;
    return context;
}

void runHelp(tv::Program& program, HelpState& state, const std::string& path, tv::HelpCtx context,
             const std::function<void(const std::string&)>& showError) {
    // Taken before the files are read, so that a change made during the read shows as a different
    // stamp at the next call.
    const std::string stamp = helpFilesStamp(path);
    if (!state.file || state.filePath != path || state.fileStamp != stamp) {
        std::optional<HelpFile> loaded = loadHelpFile(path);
        if (!loaded) {
            state.file.reset();
            state.searchPending = false;  // a stale keyword must not wait for the next list
            if (showError) showError("Could not open help file.");
            return;
        }
        state.file = std::make_shared<const HelpFile>(std::move(*loaded));
        state.filePath = path;
        state.fileStamp = stamp;
    }
    // The viewer keeps only a reference to the file, and state.file can be replaced. Declared
    // before the window, this pointer is also released after it.
    const std::shared_ptr<const HelpFile> file = state.file;  // held while the window runs
    context = helpContextFor(*file, context, state.runningCommands);
    const tv::Point area = program.desktop() ? program.desktop()->size() : program.size();
    auto window = std::make_unique<HelpWindow>(helpWindowBounds(state, area), *file, state, context);
    state.open = true;
    program.execView(*window);
    state.open = false;
    // A window closed before its viewer saw an event leaves the search undone; it must not start
    // in the next help window.
    state.searchPending = false;
}

}  // namespace utils
