// The settings of "De~b~ugging...": the signals the program stops on, its
// arguments and working directory. They live in their own small text file
// (ZARN.DBG), read and written here only.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace debugger {

inline constexpr std::size_t kSignalCount = 12;
// The signals the dialog offers, in its order.
extern const std::array<std::string_view, kSignalCount> kSignalNames;
inline constexpr std::size_t kSettingTextMax = 255;
inline constexpr std::string_view kSettingsFileName = "ZARN.DBG";

struct DebugSettings {
    std::uint16_t stopSignals = 0x03FF;  // bit i: stop on kSignalNames[i]; all but SIGALRM and SIGCHLD
    std::string arguments;
    std::string workingDir;              // empty: the program's directory
    bool operator==(const DebugSettings&) const = default;
};

// The file's text for `s`, and `s` from a file's text: unknown lines are
// skipped, a value longer than kSettingTextMax is cut.
std::string formatDebugSettings(const DebugSettings& s);
DebugSettings parseDebugSettings(std::string_view text);

// Reads `path`; nothing when it cannot be read. Writes it; false on failure.
std::optional<DebugSettings> readDebugSettings(const std::string& path);
bool writeDebugSettings(const std::string& path, const DebugSettings& s);

// The gdb commands that make the program stop (or not) on each signal.
std::string signalCommand(std::size_t index, bool stop);

}  // namespace debugger
