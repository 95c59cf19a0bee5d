// The pocket calculator's state and key handling, without a screen: the
// display view feeds it keys and draws what it shows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace utils {

enum class CalcStatus : std::uint8_t { First, Valid, Error };
enum class CalcMode : std::uint8_t { Decimal, Hexadecimal, Binary };

// Key characters beside the printable ones.
namespace calcKey {
constexpr char Backspace = 8;
constexpr char Enter = 13;
constexpr char Esc = 27;
constexpr char PlusMinus = static_cast<char>(241);  // the ± of the display's character set
}  // namespace calcKey

// What the calculator holds; the desktop file stores it with the window.
struct CalculatorState {
    CalcStatus status = CalcStatus::First;  // First: the next digit starts a new number
    std::string number = "0";               // at most 15 characters, without sign
    char sign = ' ';                        // ' ' or '-'
    char pendingOp = '=';
    double operand = 0;
    CalcMode mode = CalcMode::Decimal;
    bool operator==(const CalculatorState&) const = default;
};

enum class CalcAction : std::uint8_t { None, Close };

class CalculatorEngine {
public:
    static constexpr std::size_t kMaxDigits = 15;

    // One key (a character; letters in either case). Returns Close for Esc.
    CalcAction press(char key);
    // Presses each character in turn (stops at Close).
    CalcAction pressAll(std::string_view keys);

    const CalculatorState& state() const { return s_; }
    void setState(const CalculatorState& s) { s_ = s; }

    // The value the display stands for, read in the current mode.
    double displayValue() const;
    // "Dec", "Hex" or "Bin".
    const char* modeName() const;
    // The display row: mode name on the left, sign and number right-aligned
    // so that the number ends one column before the right edge.
    std::string displayText(int width) const;

private:
    CalculatorState s_;
    void digit(char d);
    void point();
    void backspace();
    void op(char key);
    void toBase(CalcMode target);
    void clear();
    // Shows `v` in the current mode, or "Error" when it does not fit.
    void show(double v);
    void showError();
};

// Reads a display number in a base: decimal as a floating-point number;
// hexadecimal and binary as unsigned whole numbers, where a character that is
// not a hexadecimal digit makes the value 0 and in binary every character
// other than 1 counts as 0. The sign is applied in every base.
double readNumber(const std::string& number, char sign, CalcMode mode);

}  // namespace utils
