/*
 * Remembers entered texts per numeric id and lets the user pick one from a drop-down list next to
 * an input line. The control records the line's text, runs a modal window over its owner with the
 * stored entries, and copies the picked one back into the line. That window reads the store's
 * vector by reference, so the list must not change while it is open. Entries are kept newest first
 * without repeats.
 */
#include "tv/history.h"

#include <algorithm>

#include "term/keys.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace tv {

namespace {

// Lets entries() return a reference for an id with no list, without creating one.
const std::vector<std::string> kNoEntries;

// The list of entries inside the history window.
class HistoryViewer : public ListViewer {
public:
    HistoryViewer(const Rect& r, ScrollBar* v, const std::vector<std::string>& entries)
        : ListViewer(r, 1, nullptr, v), entries_(entries) {
        setRange(static_cast<int>(entries_.size()));
        if (range() > 1) focusItem(0);
    }
    std::string getText(int item, int) const override { return entries_[static_cast<size_t>(item)]; }
    Palette getPalette() const override { return Palette("\x06\x07\x07\x06", 4); }

private:
    // A reference, not a copy: the vector must outlive the viewer.
    const std::vector<std::string>& entries_;
};

// The drop-down window; its colours map onto the dialog's input line and
// history entries.
class HistoryWindow : public Window {
public:
    HistoryWindow(const Rect& r, const std::vector<std::string>& entries) : Window(r, "", wnNoNumber) {
        // Without the move, grow and zoom flags the frame offers only its close icon.
        flags = wfClose;
        growMode = 0;
        state_ &= static_cast<std::uint16_t>(~sfShadow);
        Rect inner = getExtent();
        inner.grow(-1, -1);
        // The scroll bar sits on the right edge of the frame.
        auto* bar = add(std::make_unique<ScrollBar>(Rect(size_.x - 1, 1, size_.x, size_.y - 1)));
        viewer_ = add(std::make_unique<HistoryViewer>(inner, bar, entries));
        viewer_->select();
    }
    Palette getPalette() const override {
        static const char p[] = {dpColor::inputNormal,  dpColor::inputNormal, dpColor::inputArrow,
                                 dpColor::historyPage,  dpColor::historyIcons, dpColor::inputNormal,
                                 dpColor::inputSelected, dpColor::inputSelected};
        return Palette(p, sizeof p);
    }
    void handleEvent(Event& event) override {
        // A click outside the list closes it.
        if (event.what == evMouseDown && !containsMouse(event)) {
            // Tested before Window::handleEvent so that the click is not handled as one on the
            // window.
            endModal(cmCancel);
            clearEvent(event);
            return;
        }
        Window::handleEvent(event);
        if (event.what == evKeyDown && event.key.code == term::kbEsc) {
            endModal(cmCancel);
            clearEvent(event);
        } else if (event.what == evKeyDown && event.key.code == term::kbEnter) {
            // Enter on an empty list has nothing to choose, so it counts as a cancel.
            endModal(viewer_->range() > 0 ? cmOK : cmCancel);
            clearEvent(event);
        } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
                   event.message.infoPtr == viewer_) {
            endModal(cmOK);
            clearEvent(event);
        } else if (event.what == evCommand && (event.message.command == cmCancel || event.message.command == cmClose)) {
            endModal(cmCancel);
            clearEvent(event);
        }
    }
    int choice() const { return viewer_->focused(); }

private:
    HistoryViewer* viewer_ = nullptr;
};

}  // namespace

// Puts the entry in front, dropping an equal older one and then the oldest beyond the limit. With
// a limit of 2, adding a to b, a gives a, b; adding c then gives c, a.
void HistoryStore::add(std::uint8_t id, const std::string& entry) {
    if (entry.empty()) return;
    auto& list = lists_[id];
    // The entry is still read after this, so it must not refer to an element of this same list.
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    list.insert(list.begin(), entry);
    if (list.size() > perList_) list.resize(perList_);
}

const std::vector<std::string>& HistoryStore::entries(std::uint8_t id) const {
    auto it = lists_.find(id);
    return it == lists_.end() ? kNoEntries : it->second;
}

History::History(const Rect& bounds, InputLine* link, std::uint8_t id, HistoryStore& store)
    : View(bounds), link_(link), id_(id), store_(store) {
    // Post-processing brings the Down key here after the focused input line has left it unused.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

Palette History::getPalette() const {
    static const char p[] = {dpColor::historyButton, dpColor::historySides};
    return Palette(p, 2);
}

void History::draw() {
    DrawBuffer b(size_.x);
    const std::uint8_t sides = getColor(2), button = getColor(1);
    b.moveChar(0, U'\u2590', sides, 1);
    // The arrow's field takes what the two edges leave: one column for a button 3 wide, none for 2
    // or less.
    b.moveChar(1, U'\u2193', button, std::max(0, size_.x - 2));
    if (size_.x > 1) b.moveChar(size_.x - 1, U'\u258C', sides, 1);
    writeLine(0, 0, size_.x, size_.y, b);
}

void History::record() {
    if (link_) store_.add(id_, link_->data());
}

void History::openList() {
    if (!link_ || !owner()) return;
    if (!link_->getState(sfFocused)) link_->select();
    // Done before the window opens, so the text now in the line heads the list.
    record();
    // The window surrounds the line and the button. A line at (10,5,30,6) with a button 3 wide
    // gives (9,4,34,13), which has seven rows inside the border, before clipping to the owner.
    Rect r = link_->getBounds();
    r.a.x -= 1;
    r.b.x += 1 + size_.x;
    r.a.y -= 1;
    r.b.y += 7;
    Rect room = owner()->getExtent();
    r.intersect(room);
    // Less than this leaves no row, or under three columns, inside the border.
    if (r.height() < 3 || r.width() < 5) return;
    HistoryWindow w(r, store_.entries(id_));
    // The window has no owner, so execView only borrows it, and choice() can still be asked
    // afterwards.
    const CommandCode c = owner()->execView(w);
    if (c == cmOK) {
        const auto& list = store_.entries(id_);
        const int i = w.choice();
        // Guards the index against an empty or shorter list.
        if (i >= 0 && i < static_cast<int>(list.size())) {
            link_->setData(list[static_cast<size_t>(i)]);
            link_->selectAll(true);
        }
    }
    link_->drawView();
}

void History::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseDown) {
        openList();
        clearEvent(event);
    } else if (event.what == evKeyDown && event.key.code == term::kbDown && link_ && link_->getState(sfFocused)) {
        openList();
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        // The text is kept when the linked line loses focus, or when cmRecordHistory asks for it
        // whatever the sender.
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
            event.message.command == cmRecordHistory)
            record();
    }
}

}  // namespace tv
