// Feeds arbitrary keys to the calculator: whatever the sequence, the display
// keeps its shape (at most 15 characters, a blank or minus sign, "Error" only
// in the error state, digits of the current base) and its row its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "utils/calculator_engine.h"

namespace {

bool digitOfMode(char c, utils::CalcMode mode) {
    switch (mode) {
    case utils::CalcMode::Decimal: return (c >= '0' && c <= '9') || c == '.';
    case utils::CalcMode::Hexadecimal: return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    case utils::CalcMode::Binary: return c == '0' || c == '1';
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    utils::CalculatorEngine calc;
    for (std::size_t i = 0; i < size; ++i) {
        calc.press(static_cast<char>(data[i]));
        const utils::CalculatorState& s = calc.state();
        if (s.number.empty() || s.number.size() > utils::CalculatorEngine::kMaxDigits) std::abort();
        if (s.sign != ' ' && s.sign != '-') std::abort();
        if ((s.status == utils::CalcStatus::Error) != (s.number == "Error")) std::abort();
        if (s.status != utils::CalcStatus::Error)
            for (char c : s.number)
                if (!digitOfMode(c, s.mode)) std::abort();
        if (calc.displayText(26).size() != 26) std::abort();
    }
    return 0;
}
