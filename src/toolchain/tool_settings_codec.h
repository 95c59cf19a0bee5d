// The 258-byte record of one slot's user settings as the configuration file
// stores it. Strings carry a length byte; numbers are little-endian.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "toolchain/tool_definition.h"

namespace toolchain {

inline constexpr std::size_t kToolSettingsBytes = 258;
using ToolSettingsRecord = std::array<std::uint8_t, kToolSettingsBytes>;

struct EncodedToolSettings {
    ToolSettingsRecord bytes{};
    // False when a string was longer than its field; that field is stored
    // empty rather than cut, so a shortened path is never used.
    bool complete = true;
};

EncodedToolSettings encodeToolSettings(ToolKind kind, const ToolUserSettings& settings);

// Reads a record; a length byte larger than its field counts as the field's
// size.
ToolUserSettings decodeToolSettings(ToolKind kind, std::span<const std::uint8_t, kToolSettingsBytes> bytes);

}  // namespace toolchain
