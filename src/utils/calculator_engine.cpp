/*
 * Implements a calculator driven by single key characters, with decimal, hexadecimal and binary
 * display. press dispatches each key to an editing step, an operator or a mode change, all working
 * on the shared state s_. The number exists mainly as display text: displayValue parses it when a
 * calculation needs it, and show turns a result back into text. The status tells whether the next
 * digit extends the entry (Valid), starts a new one (First) or is refused (Error). Operators are
 * applied strictly in the order typed, without precedence.
 */
#include "utils/calculator_engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "text/strings.h"

namespace utils {

namespace {

// Fixed-point text of 27 characters or more has over 15 integer digits.
constexpr std::size_t kOverflowLength = 27;
// The largest whole number whose binary form fits the display.
constexpr long long kMaxBinary = (1LL << CalculatorEngine::kMaxDigits) - 1;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool digitAllowed(char d, CalcMode mode) {
    switch (mode) {
    case CalcMode::Decimal: return d >= '0' && d <= '9';
    case CalcMode::Hexadecimal: return hexDigitValue(d) >= 0;
    case CalcMode::Binary: return d == '0' || d == '1';
    }
    return false;
}

// Division yields the lowest digit first, so each digit is inserted at the front: 10 in base 2
// yields 0, 1, 0, 1 and reads "1010".
std::string inBase(unsigned long long v, unsigned base) {
    if (v == 0) return "0";
    std::string out;
    while (v != 0) {
        out.insert(out.begin(), "0123456789ABCDEF"[v % base]);
        v /= base;
    }
    return out;
}

using text::upper;

}  // namespace

// The sign is kept apart from the digits and applied here. In hexadecimal "1F" is read as 1, then
// 1 * 16 + 15 = 31; in binary "101" gives 5.
double readNumber(const std::string& number, char sign, CalcMode mode) {
    double v = 0;
    switch (mode) {
    case CalcMode::Decimal: {
        const std::string text = (sign == '-' ? "-" : "") + number;
        v = std::strtod(text.c_str(), nullptr);
        return v;
    }
    case CalcMode::Hexadecimal:
        for (char c : number) {
            const int d = hexDigitValue(c);
            // Text that is not a number, such as "Error", reads as 0.
            if (d < 0) return 0;
            v = v * 16 + d;
        }
        break;
    case CalcMode::Binary:
        for (char c : number) v = v * 2 + (c == '1' ? 1 : 0);
        break;
    }
    return sign == '-' ? -v : v;
}

double CalculatorEngine::displayValue() const { return readNumber(s_.number, s_.sign, s_.mode); }

const char* CalculatorEngine::modeName() const {
    switch (s_.mode) {
    case CalcMode::Hexadecimal: return "Hex";
    case CalcMode::Binary: return "Bin";
    case CalcMode::Decimal: break;
    }
    return "Dec";
}

std::string CalculatorEngine::displayText(int width) const {
    if (width <= 0) return {};
    std::string line(static_cast<std::size_t>(width), ' ');
    const std::string name = modeName();
    line.replace(0, std::min(name.size(), line.size()), name.substr(0, line.size()));
    const std::string shown = (s_.sign == '-' ? "-" : " ") + s_.number;
    const int end = width - 1;  // the number's last character stands one column before the edge
    // With width 10, "-25" takes columns 6 to 8. A long number may cover the mode name, and one
    // wider than the line loses its leading characters, since the replacement keeps the tail.
    const int start = std::max(0, end - static_cast<int>(shown.size()));
    line.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                 shown.substr(shown.size() - static_cast<std::size_t>(end - start)));
    return line;
}

// Keys after the one that closes the calculator are not processed.
CalcAction CalculatorEngine::pressAll(std::string_view keys) {
    for (char k : keys)
        if (press(k) == CalcAction::Close) return CalcAction::Close;
    return CalcAction::None;
}

CalcAction CalculatorEngine::press(char key) {
    const char k = upper(key);
    // After an error only L gets through, because the display no longer holds a number to work on.
    if (s_.status == CalcStatus::Error && k != 'L') return CalcAction::None;
    switch (k) {
    case '.': point(); break;
    case calcKey::Backspace: backspace(); break;
    case '+': case '-': case '*': case '/': case '%': case '=': op(k); break;
    case calcKey::Enter: op('='); break;
    // The status is not changed, so a result can be negated and then used as the next operand.
    case '_': case calcKey::PlusMinus: s_.sign = s_.sign == '-' ? ' ' : '-'; break;
    case 'L': clear(); break;
    case 'M': toBase(CalcMode::Decimal); break;
    case 'H': toBase(CalcMode::Hexadecimal); break;
    case 'I': toBase(CalcMode::Binary); break;
    case calcKey::Esc: return CalcAction::Close;
    default:
        if (hexDigitValue(k) >= 0) digit(k);
        break;
    }
    return CalcAction::None;
}

void CalculatorEngine::digit(char d) {
    // A digit the mode does not take is ignored before anything changes, so
    // the display keeps its number.
    if (!digitAllowed(d, s_.mode)) return;
    // The display still shows an old result or the initial zero, so the first digit replaces it
    // along with its sign.
    if (s_.status == CalcStatus::First) {
        s_.number = "0";
        s_.sign = ' ';
        s_.status = CalcStatus::Valid;
    }
    // A lone zero is replaced, so 0 then 7 gives "7" and leading zeros cannot pile up. Digits
    // beyond kMaxDigits are dropped.
    if (s_.number == "0") s_.number = std::string(1, d);
    else if (s_.number.size() < kMaxDigits) s_.number += d;
}

void CalculatorEngine::point() {
    if (s_.mode != CalcMode::Decimal) return;
    if (s_.status == CalcStatus::First) {
        s_.number = "0";
        s_.sign = ' ';
        s_.status = CalcStatus::Valid;
    }
    // A second point is ignored, and the point itself counts towards kMaxDigits.
    if (s_.number.find('.') == std::string::npos && s_.number.size() < kMaxDigits) s_.number += '.';
}

void CalculatorEngine::backspace() {
    // The text never becomes empty: the last character turns into "0". The status stays, so after
    // backspacing in a result the next digit still starts a new number.
    if (s_.number.size() <= 1) s_.number = "0";
    else s_.number.pop_back();
}

// Finishes the pending operation, then remembers the new one. For 2 + 3 * 4 =, the * first shows 5
// and makes it the operand, and = shows 20. When no digit was entered since the last operator, the
// calculation is skipped and only the pending operator changes.
void CalculatorEngine::op(char key) {
    if (s_.status == CalcStatus::Valid) {
        s_.status = CalcStatus::First;
        double r = displayValue();
        // The meaning depends on the pending operator: 200 + 10 % adds 200 * 10 / 100 = 20 and
        // shows 220, while 200 * 10 % multiplies by 0.1 and shows 20.
        if (key == '%') {
            if (s_.pendingOp == '*' || s_.pendingOp == '/') r = r / 100;
            else if (s_.pendingOp == '+' || s_.pendingOp == '-') r = s_.operand * r / 100;
        }
        switch (s_.pendingOp) {
        case '+': show(s_.operand + r); break;
        case '-': show(s_.operand - r); break;
        case '*': show(s_.operand * r); break;
        case '/':
            if (r == 0) showError();
            else show(s_.operand / r);
            break;
        default: break;
        }
    }
    s_.pendingOp = key;
    // The operand is read back from the display, so later steps use the shown digits: 1 / 3 shows
    // 0.3333333333, and times 3 that gives 0.9999999999.
    s_.operand = displayValue();
}

void CalculatorEngine::toBase(CalcMode target) {
    if (target == s_.mode) return;
    // The value must be read before the mode changes, since the same text means another number in
    // another base.
    const double v = displayValue();
    if (target != CalcMode::Decimal) {
        // A number with a point has no form in the other bases here, so the mode stays as it is.
        if (s_.number.find('.') != std::string::npos) return;
        // A number whose binary form would not fit the display stays as it is.
        if (target == CalcMode::Binary && std::fabs(std::round(v)) > static_cast<double>(kMaxBinary)) return;
    }
    // show formats by s_.mode, so the new mode is set first; 255 then becomes "FF". A large
    // hexadecimal number can turn into Error here, as decimal allows only 15 integer digits.
    s_.mode = target;
    show(v);
}

void CalculatorEngine::clear() {
    s_.status = CalcStatus::First;
    s_.number = "0";
    s_.sign = ' ';
    // With '=' pending, the next operator computes nothing and simply takes the entry as operand,
    // so the old operand need not be reset. The mode is kept.
    s_.pendingOp = '=';
}

void CalculatorEngine::showError() {
    s_.status = CalcStatus::Error;
    s_.number = "Error";
    s_.sign = ' ';
}

// Formats a value into number and sign for the current mode. The status is left alone except on
// overflow or a non-finite value, which end in showError.
void CalculatorEngine::show(double v) {
    if (!std::isfinite(v)) { showError(); return; }
    char buf[400];  // "%.10f" of the largest double takes 320 characters
    std::snprintf(buf, sizeof buf, "%.10f", v);
    std::string text = buf;
    char sign = ' ';
    if (!text.empty() && text.front() == '-') {
        sign = '-';
        text.erase(0, 1);
    }
    // This must come after the sign is removed and before zeros are trimmed: only then do the
    // point and decimals take exactly 11 characters, making the length a measure of the integer
    // digits.
    if (text.size() >= kOverflowLength) { showError(); return; }
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the trimming of zeros: "100.0000000000" shrinks to "100." and then to "100",
    // keeping its own zeros.
    if (!text.empty() && text.back() == '.') text.pop_back();
    // Extra decimals are cut, not rounded: 1234567.1234567891 becomes "1234567.1234567". At most
    // 15 integer digits remain at this stage, so none of them is lost.
    if (text.size() > kMaxDigits) text.resize(kMaxDigits);

    if (s_.mode != CalcMode::Decimal) {
        // Whole numbers in the base, the sign shown as in decimal. Every value
        // that passed the length test fits 15 hexadecimal digits; binary
        // holds only 15 bits.
        const long long whole = std::llround(v);
        // A fraction is rounded to the nearest whole number, halves away from zero: 7 / 2 in
        // hexadecimal shows 4. The magnitude is converted alone because inBase takes no sign.
        const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(whole));
        if (s_.mode == CalcMode::Binary && magnitude > static_cast<unsigned long long>(kMaxBinary)) {
            showError();
            return;
        }
        text = inBase(magnitude, s_.mode == CalcMode::Binary ? 2 : 16);
        sign = whole < 0 ? '-' : ' ';
    }
    // A tiny negative such as -0.00000000001 prints as "-0.0000000000" and is trimmed to "0" here,
    // so its sign has to be dropped.
    if (text == "0" || text.empty()) {  // no "-0"
        text = "0";
        sign = ' ';
    }
    s_.number = text;
    s_.sign = sign;
}

}  // namespace utils
