#include "tv/status_line.h"

#include "tv/program.h"

namespace tv {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs) : View(bounds), defs_(std::move(defs)) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

void StatusLine::setDefs(std::vector<StatusDef> defs) {
    defs_ = std::move(defs);
    findItems();
    drawView();
}

void StatusLine::findItems() {
    items_ = nullptr;
    for (const auto& d : defs_)
        if (value(shownCtx_) >= d.min && value(shownCtx_) <= d.max) { items_ = &d; break; }
}

Palette StatusLine::getPalette() const { return Palette("\x02\x03\x04\x05\x06\x07", 6); }

void StatusLine::draw() {
    DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(1), size_.x);
    int x = 1;
    if (items_) {
        for (const auto& it : items_->items) {
            if (it.text.empty()) continue;
            const bool on = commandEnabled(it.command);
            x += b.moveCStr(x, it.text, getColor(on ? 1 : 2), getColor(on ? 3 : 2)) + 2;
        }
    }
    if (!shownHint_.empty() && x < size_.x - 2) {
        b.moveChar(x, U'\u2502', getColor(1), 1);
        b.moveStr(x + 2, shownHint_, getColor(1));
    }
    writeLine(0, 0, size_.x, 1, b);
}

void StatusLine::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evKeyDown && items_) {
        for (const auto& it : items_->items) {
            if (it.key == event.key.code && commandEnabled(it.command)) {
                event = Event::command(it.command);
                return;
            }
        }
    }
}

std::string StatusLine::hint(HelpCtx ctx) const { return hintProvider ? hintProvider(ctx) : std::string(); }

void StatusLine::update() {
    Program* p = program();
    if (!p) return;
    const HelpCtx ctx = p->getHelpCtx();
    std::string h = hint(ctx);
    if (ctx != shownCtx_ || h != shownHint_) {
        shownCtx_ = ctx;
        shownHint_ = std::move(h);
        findItems();
        drawView();
    }
}

}  // namespace tv
