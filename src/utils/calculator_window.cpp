/*
 * Shows a calculator and feeds it keys from both the keyboard and a grid of buttons. The display
 * view owns the engine, and both kinds of input end in its private press(), which runs the engine
 * and then redraws or asks the owning window to close. A button never calls the display: it
 * broadcasts itself, and the display works out the key from the button's label, so labels and key
 * mapping have to change together.
 */
#include "utils/calculator_window.h"

#include <array>

#include "term/keys.h"
#include "tv/button.h"
#include "tv/hot_key.h"

namespace utils {

namespace {

// Row by row, four to a row; the glyphs are code page 437's 27 and 241.
constexpr std::array<std::string_view, 28> kButtonLabels = {
    "C~l~r", "D~m~l", "~H~ex", "B~i~n",
    "A", "B", "C", "D",
    "E", "F", "\u2190", "\u00B1",
    "7", "8", "9", "/",
    "4", "5", "6", "*",
    "1", "2", "3", "-",
    "0", ".", "=", "+",
};
constexpr int kButtonWidth = 7, kButtonHeight = 2;

}  // namespace

// The two glyphs are compared as whole strings first because each takes more than one byte in
// UTF-8, so front() would give only a lead byte. An empty label gives 0, which handleEvent takes
// as no key.
char calculatorButtonKey(std::string_view label) {
    if (label == "\u2190") return calcKey::Esc;
    if (label == "\u00B1") return calcKey::PlusMinus;
    if (const char hot = tv::hotKey(label)) return hot;
    return label.empty() ? 0 : label.front();
}

CalculatorDisplay::CalculatorDisplay(const tv::Rect& bounds) : View(bounds) {
    options |= tv::ofSelectable;
    eventMask |= tv::evBroadcast;
}

void CalculatorDisplay::draw() {
    writeStr(0, 0, engine_.displayText(size_.x), tv::dpColor::inputNormal);
}

// Single way into the engine for typed and clicked keys. On Close it returns without redrawing.
void CalculatorDisplay::press(char key) {
    if (engine_.press(key) == CalcAction::Close) {
        // As the window-close key does; the window goes once this event is done.
        if (owner()) putEvent(tv::Event::command(tv::cmClose, static_cast<tv::View*>(owner())));
        return;
    }
    drawView();
}

void CalculatorDisplay::handleEvent(tv::Event& event) {
    View::handleEvent(event);
    if (event.what == tv::evKeyDown) {
        const tv::KeyEvent& k = event.key;
        char key = 0;
        if (k.code == term::kbBack) key = calcKey::Backspace;
        else if (k.code == term::kbEnter) key = calcKey::Enter;
        else if (k.code == term::kbEsc) key = calcKey::Esc;
        else if (k.unicode == U'\u00B1') key = calcKey::PlusMinus;
        else if (!(k.mods & (term::modCtrl | term::modAlt)) && k.charCode() >= 0x20 && k.charCode() < 0x7F)
            key = static_cast<char>(k.charCode());
        // Leaving the event uncleared lets other views still handle it.
        if (key == 0) return;  // function keys, Alt and Ctrl keys belong to others
        clearEvent(event);
        press(key);
    } else if (event.what == tv::evBroadcast && event.message.command == cmCalcButton &&
               event.message.infoPtr != nullptr) {
        const auto* button = static_cast<const tv::Button*>(event.message.infoPtr);
        const char key = calculatorButtonKey(button->title());
        clearEvent(event);
        if (key != 0) press(key);
    }
}

CalculatorWindow::CalculatorWindow(const tv::Rect& bounds, std::function<void()> onClosed)
    : Dialog(bounds, "Calculator"), onClosed_(std::move(onClosed)) {
    helpCtx = hcCalculator;
    display_ = add(std::make_unique<CalculatorDisplay>(tv::Rect(3, 2, 3 + CalculatorDisplay::kWidth, 3)));
    // Index i gives column i % 4 and row i / 4: label 13, "8", lands at x = 2 + 7 * 1 = 9, y = 4 +
    // 2 * 3 = 10.
    for (int i = 0; i < static_cast<int>(kButtonLabels.size()); ++i) {
        const int x = 2 + kButtonWidth * (i % 4), y = 4 + kButtonHeight * (i / 4);
        auto b = std::make_unique<tv::Button>(tv::Rect(x, y, x + kButtonWidth, y + kButtonHeight),
                                              std::string(kButtonLabels[static_cast<size_t>(i)]),
                                              cmCalcButton, tv::bfBroadcast);
        // The keyboard always stays with the display.
        b->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
        add(std::move(b));
    }
    display_->select();
}

// The callback may be empty. It runs before the members and the Dialog base are destroyed.
CalculatorWindow::~CalculatorWindow() {
    if (onClosed_) onClosed_();
}

std::unique_ptr<tv::Window> makeCalculatorWindow(const tv::Rect& desktop, std::function<void()> onClosed) {
    tv::Rect r(0, 0, CalculatorWindow::kWidth, CalculatorWindow::kHeight);
    // An 80 by 23 desktop puts the window at 23, 2; a smaller one pins it to 0 instead of a
    // negative corner.
    r.move(std::max(0, (desktop.width() - r.width()) / 2), std::max(0, (desktop.height() - r.height()) / 2));
    return std::make_unique<CalculatorWindow>(r, std::move(onClosed));
}

}  // namespace utils
