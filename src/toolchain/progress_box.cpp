/*
 * Paints the whole box from stored strings, counts and flags: the setters change them and call
 * drawView, and draw builds each row afresh. setStatus clears both prompts, so a prompt has to be
 * asked for after it. waitForKey runs the box modally; handleEvent ends that run and leaves the
 * key in `key_` for it to return. Widths are counted in UTF-8 characters, as names would otherwise
 * sit off centre or be cut inside a character.
 */
#include "toolchain/progress_box.h"

#include <algorithm>

#include "tv/draw_buffer.h"
#include "tv/program.h"

namespace toolchain {
namespace {

constexpr std::uint8_t kFrameAttr = 0x7F;   // white on light grey
constexpr std::uint8_t kTextAttr = 0x70;    // black on light grey
constexpr std::uint8_t kStatusAttr = 0x1F;  // white on blue
constexpr int kTextColumn = 3;
constexpr int kStatusRow = 10;

int boxWidth(StepMode mode) {
    return mode == StepMode::Link ? ProgressBox::kLinkWidth : ProgressBox::kAssembleWidth;
}

// On 80 x 25 an assemble box of 55 x 12 starts at column 12, row 6. A screen smaller than the box
// gives 0, so the top left corner stays visible.
tv::Rect centred(tv::Point screen, int w, int h) {
    int x = std::max(0, (screen.x - w) / 2);
    int y = std::max(0, (screen.y - h) / 2);
    return tv::Rect(x, y, x + w, y + h);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter is one
// column; a double-width character counts as one too.
int columnsOf(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string lastChars(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    std::size_t seen = 0;
    // Steps back byte by byte and counts only the first byte of a character, so the cut never
    // falls inside one. A shorter text comes back whole: "a.asm" with a count of 38 stays "a.asm".
    while (start > 0 && seen < count) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++seen;
    }
    return text.substr(start);
}

ProgressBox::ProgressBox(tv::Point screen, StepMode mode, bool compiling, const std::string& mainFile,
                         const std::string& sourceOrObjects)
    : tv::Group(centred(screen, boxWidth(mode), kHeight)), mode_(mode) {
    state_ |= tv::sfShadow;
    if (mode == StepMode::Link) {
        title_ = " Linking ";
        // Column 3, 13 characters of label and 38 of name end at column 53, inside the frame of
        // the 57 wide box. A longer path loses its start, so the file name stays in view.
        line1_ = "Executable : " + lastChars(mainFile, 38);
        line2_ = "Linking    : " + lastChars(sourceOrObjects, 38);
        status_ = "Linking";
    } else {
        title_ = compiling ? " Compiling " : " Assembling";
        line1_ = "Main file : " + lastChars(mainFile, 38);
        line2_ = std::string(compiling ? "Compiling " : "Assembling") + ": " + lastChars(sourceOrObjects, 38);
        status_ = compiling ? "Compiling" : "Assembling";
    }
}

void ProgressBox::setCounts(int warnings, int errors) {
    warnings_ = warnings;
    errors_ = errors;
    drawView();
}

void ProgressBox::setProgress(std::size_t n, std::size_t total, const std::string& inWork) {
    line2_ = "Assembling: " + std::to_string(n) + " of " + std::to_string(total);
    // Whole names only: a list too long for the row ends in "...".
    const std::size_t room = static_cast<std::size_t>(size_.x - 2 - kTextColumn - 2);
    std::string shown = inWork;
    if (static_cast<std::size_t>(columnsOf(shown)) > room) {
        // In a box 55 wide `room` is 48, so the search goes back from byte 45 and the list is cut
        // behind the space it finds, leaving places for the dots. With no such space only "..." is
        // shown.
        std::size_t cut = shown.rfind(' ', room > 3 ? room - 3 : 0);
        shown = (cut == std::string::npos ? std::string() : shown.substr(0, cut + 1)) + "...";
    }
    line3_ = "  " + shown;
    drawView();
}

void ProgressBox::setStatus(std::string status) {
    status_ = std::move(status);
    final_ = true;
    keyPrompt_ = warningsPrompt_ = false;
    drawView();
}

void ProgressBox::showKeyPrompt() {
    keyPrompt_ = true;
    drawView();
}

void ProgressBox::showLinkWarningsPrompt() {
    warningsPrompt_ = true;
    drawView();
}

void ProgressBox::draw() {
    const int w = size_.x, h = size_.y;
    for (int y = 0; y < h; ++y) {
        tv::DrawBuffer b(w);
        if (y == 0 || y == h - 1) {
            b.moveChar(0, y == 0 ? U'\u2554' : U'\u255A', kFrameAttr, 1);
            b.moveChar(1, U'\u2550', kFrameAttr, w - 2);
            b.moveChar(w - 1, y == 0 ? U'\u2557' : U'\u255D', kFrameAttr, 1);
        } else {
            b.moveChar(0, U'\u2551', kFrameAttr, 1);
            b.moveChar(1, U' ', kTextAttr, w - 2);
            b.moveChar(w - 1, U'\u2551', kFrameAttr, 1);
        }
        if (y == 0) b.moveStr(std::max(1, (w - columnsOf(title_)) / 2), title_, kFrameAttr, w - 2);
        auto text = [&](int col, const std::string& s) { b.moveStr(col, s, kTextAttr, w - 1 - col); };
        if (y == 2) text(kTextColumn, line1_);
        if (y == 3) text(kTextColumn, line2_);
        if (y == 4) text(kTextColumn, line3_);
        if (y == 5) text(kTextColumn, mode_ == StepMode::Link ? "                     Total    Link"
                                                              : "                     Total    File");
        if (y == 7 || y == 8) {
            int n = y == 7 ? warnings_ : errors_;
            text(kTextColumn, y == 7 ? "          Warnings:" : "            Errors:");
            text(kTextColumn + 21, std::to_string(n));
            text(kTextColumn + 30, std::to_string(n));
        }
        if (y == kStatusRow) {
            b.moveChar(1, U' ', kStatusAttr, w - 2);
            if (warningsPrompt_) {
                b.moveStr(19, "Warnings : ENTER = Run", kStatusAttr, w - 20);
            } else {
                // The first status stands in the middle of the box; the final
                // one further left, leaving room for the key prompt.
                const int centre = final_ ? 14 : w / 2;
                // In a link box "Linking" has 7 columns and the centre is 57 / 2 = 28, so it
                // starts at 28 - 3 = 25. The lower bound 1 keeps a long text off the left frame.
                b.moveStr(std::max(1, centre - columnsOf(status_) / 2), status_, kStatusAttr, w - 2);
                if (keyPrompt_) {
                    const int colon = w / 2;
                    b.moveStr(colon, ":", kStatusAttr, 1);
                    b.moveStr(colon + 5, "Press any key", kStatusAttr, 13);
                }
            }
        }
        writeLine(0, y, w, 1, b);
    }
}

std::optional<term::KeyCode> ProgressBox::waitForKey(bool swallow) {
    swallow_ = swallow;
    // Cleared first, so that a mouse button, which stores no key, does not return the key of an
    // earlier wait.
    key_.reset();
    eventMask |= tv::evMouseDown | tv::evKeyboard;
    if (tv::Program* p = program()) {
        tv::Group* host = owner() ? owner() : p;
        host->execView(*this);
    }
    return key_;
}

void ProgressBox::handleEvent(tv::Event& event) {
    if (!getState(tv::sfModal)) return;
    if (event.what == tv::evKeyDown) {
        key_ = event.key.code;
        const bool used = swallow_ || event.key.code == term::kbSpace || event.key.code == term::kbEnter;
        // Handed on before clearEvent, which would leave nothing to pass.
        if (!used) putEvent(event);
        clearEvent(event);
        endModal(tv::cmOK);
    } else if (event.what == tv::evMouseDown) {
        clearEvent(event);
        endModal(tv::cmOK);
    }
}

}  // namespace toolchain
