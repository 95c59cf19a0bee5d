/*
 * Shows one row of command items chosen by the help context and turns their keys and clicks into
 * commands. A note takes the row before a hint, and a hint before the items. Program calls
 * update() before it renders and when idle, which follows the context and drops an expired note;
 * it also passes events here early, so a command made here replaces the key or click for the
 * views.
 */
#include "tv/status_line.h"

#include "tv/program.h"

namespace tv {

namespace {
constexpr std::uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3;
constexpr int kFirstX = 1, kGap = 2;
}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs) : View(bounds), defs_(std::move(defs)) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

void StatusLine::setDefs(std::vector<StatusDef> defs) {
    defs_ = std::move(defs);
    // items_ points into defs_, so it must be looked up again whenever the definitions are
    // replaced.
    findItems();
    drawView();
}

void StatusLine::setShownItems(std::optional<std::vector<StatusItem>> items) {
    shownItems_ = std::move(items);
    drawView();
}

// Both ends of a range count and the first match wins, so a wide range belongs after the narrow
// ones it contains.
void StatusLine::findItems() {
    items_ = nullptr;
    for (const auto& d : defs_)
        if (value(shownCtx_) >= d.min && value(shownCtx_) <= d.max) { items_ = &d; break; }
}

const std::vector<StatusItem>* StatusLine::drawnItems() const {
    if (shownItems_) return &*shownItems_;
    return items_ ? &items_->items : nullptr;
}

Palette StatusLine::getPalette() const { return Palette("\x02\x03\x04\x05\x06\x07", 6); }

void StatusLine::draw() {
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(kNormal), size_.x);
    if (!note_.empty() || !shownHint_.empty()) {
        b.moveChar(0, U'\u2502', getColor(kNormal), 1);
        b.moveStr(2, note_.empty() ? shownHint_ : note_, getColor(kNormal));
    } else if (const auto* items = drawnItems()) {
        int x = kFirstX;
        for (const auto& it : *items) {
            if (it.text.empty()) continue;
            const bool on = commandEnabled(it.command);
            x += b.moveCStr(x, it.text, getColor(on ? kNormal : kDisabled), getColor(on ? kShortcut : kDisabled)) + kGap;
        }
    }
    writeLine(0, 0, size_.x, 1, b);
}

// Repeats the layout of draw(), so the two must change together. An item 8 columns wide takes 1 to
// 8, a click on 9 or 10 hits the gap and gives null, and the next item starts at 11.
const StatusItem* StatusLine::itemAt(int at) const {
    const auto* items = drawnItems();
    if (!note_.empty() || !shownHint_.empty() || !items) return nullptr;
    int x = kFirstX;
    for (const auto& it : *items) {
        if (it.text.empty()) continue;
        const int w = cstrLen(it.text);
        if (at >= x && at < x + w) return &it;
        x += w + kGap;
    }
    return nullptr;
}

void StatusLine::showNote(std::string text, std::optional<std::chrono::steady_clock::time_point> until) {
    note_ = std::move(text);
    noteUntil_ = until;
    drawView();
}

void StatusLine::handleEvent(Event& event) {
    View::handleEvent(event);
    // The note goes first, so the same click can already hit an item that the note had covered.
    if ((event.what == evKeyDown || event.what == evMouseDown) && !note_.empty()) showNote({});
    if (event.what == evKeyDown && items_) {
        for (const auto& it : items_->items) {
            if (it.key != term::kbNoKey && it.key == event.key.code && commandEnabled(it.command)) {
                event = Event::command(it.command);
                return;
            }
        }
    } else if (event.what == evMouseDown && mouseInView(event.mouse.where)) {
        const StatusItem* it = itemAt(makeLocal(event.mouse.where).x);
        if (it && commandEnabled(it->command)) event = Event::command(it->command);
        else clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
        drawView();
    }
}

std::string StatusLine::hint(HelpCtx ctx) const { return hintProvider ? hintProvider(ctx) : std::string(); }

void StatusLine::update() {
    if (!note_.empty() && noteUntil_ && std::chrono::steady_clock::now() >= *noteUntil_) showNote({});
    Program* p = program();
    if (!p) return;
    const HelpCtx ctx = p->getHelpCtx();
    std::string h = hint(ctx);
    if (ctx != shownCtx_ || h != shownHint_) {
        shownCtx_ = ctx;
        shownHint_ = std::move(h);
        // findItems reads shownCtx_, so the new context must be stored before this call.
        findItems();
        drawView();
    }
}

}  // namespace tv
