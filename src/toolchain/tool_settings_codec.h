// The 258-byte record of one slot's user settings as the configuration file
// stores it: the strings of the tool's kind, each a length byte and a fixed
// field, then the option bits and the radio choices, little-endian.
// `visitToolSettings` lists the fields once, in file order, for any of the
// field visitors of text/field_codec.h (the configuration file visits it
// with its own reader and writer); the codec below reads and writes it alone.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "toolchain/tool_definition.h"

namespace toolchain {

inline constexpr std::size_t kToolSettingsBytes = 258;
using ToolSettingsRecord = std::array<std::uint8_t, kToolSettingsBytes>;

// The string fields, in characters without the length byte. Both kinds'
// strings take 244 bytes.
inline constexpr std::size_t kAsmToolPathMax = 81;  // also compilers
inline constexpr std::size_t kAsmDefinesMax = 161;  // also compilers
inline constexpr std::size_t kLinkToolPathMax = 40;
inline constexpr std::size_t kLinkDefinesMax = 40;
inline constexpr std::size_t kLinkObjectsMax = 80;
inline constexpr std::size_t kLinkLibrariesMax = 80;

// The record's layout. An assembler's or compiler's record has no object or
// library fields. The include paths are not part of it.
template <class V, class Settings>
void visitToolSettings(V& v, ToolKind kind, Settings& s) {
    if (kind == ToolKind::Linker) {
        v.str(s.ToolPath, kLinkToolPathMax);
        v.str(s.Defines, kLinkDefinesMax);
        v.str(s.ExternalObjects, kLinkObjectsMax);
        v.str(s.LibraryFiles, kLinkLibrariesMax);
    } else {
        v.str(s.ToolPath, kAsmToolPathMax);
        v.str(s.Defines, kAsmDefinesMax);
    }
    v.u16(s.OptionBits);
    for (auto& choice : s.RadioChoice) v.u16(choice);
}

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
