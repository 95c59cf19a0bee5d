// The calculator window: the display, which holds the calculator and takes
// every key, and 28 buttons that cannot take the focus. A button broadcasts
// command 100 with itself; the display turns it into the button's key.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "tv/dialog.h"
#include "utils/calculator_engine.h"

namespace utils {

constexpr tv::CommandCode cmCalcButton{100};
constexpr tv::HelpCtx hcCalculator{1070};

// The key a calculator button stands for: L, M, H and I for "C~l~r",
// "D~m~l", "~H~ex" and "B~i~n", Esc and ± for their glyphs, otherwise the
// label's first character.
char calculatorButtonKey(std::string_view label);

class CalculatorDisplay : public tv::View {
public:
    static constexpr int kWidth = 26;
    explicit CalculatorDisplay(const tv::Rect& bounds);

    void draw() override;
    void handleEvent(tv::Event& event) override;

    CalculatorEngine& engine() { return engine_; }
    const CalculatorEngine& engine() const { return engine_; }

private:
    CalculatorEngine engine_;
    void press(char key);
};

class CalculatorWindow : public tv::Dialog {
public:
    static constexpr int kWidth = 33, kHeight = 19;
    // `onClosed` runs when the window is destroyed, however it is closed.
    CalculatorWindow(const tv::Rect& bounds, std::function<void()> onClosed);
    ~CalculatorWindow() override;

    CalculatorDisplay& display() const { return *display_; }

private:
    CalculatorDisplay* display_ = nullptr;
    std::function<void()> onClosed_;
};

// A calculator window centred on a desktop of extent `desktop`.
std::unique_ptr<tv::Window> makeCalculatorWindow(const tv::Rect& desktop, std::function<void()> onClosed);

}  // namespace utils
