#include "toolchain/tool_settings_codec.h"

#include <string>

namespace toolchain {
namespace {

struct Field {
    std::string ToolUserSettings::*member;
    std::size_t capacity;  // characters, without the length byte
};

// Both layouts total 244 bytes before the option bits.
constexpr Field kAsmFields[] = {{&ToolUserSettings::ToolPath, 81},
                                {&ToolUserSettings::Defines, 161}};
constexpr Field kLinkFields[] = {{&ToolUserSettings::ToolPath, 40},
                                 {&ToolUserSettings::Defines, 40},
                                 {&ToolUserSettings::ExternalObjects, 80},
                                 {&ToolUserSettings::LibraryFiles, 80}};

std::span<const Field> fieldsOf(ToolKind kind) {
    if (kind == ToolKind::Linker) return kLinkFields;
    return kAsmFields;
}

constexpr std::size_t kBitsOffset = 244;

}  // namespace

EncodedToolSettings encodeToolSettings(ToolKind kind, const ToolUserSettings& settings) {
    EncodedToolSettings out;
    std::size_t pos = 0;
    for (const Field& f : fieldsOf(kind)) {
        const std::string& s = settings.*(f.member);
        if (s.size() > f.capacity) {
            out.complete = false;
        } else {
            out.bytes[pos] = static_cast<std::uint8_t>(s.size());
            for (std::size_t i = 0; i < s.size(); ++i)
                out.bytes[pos + 1 + i] = static_cast<std::uint8_t>(s[i]);
        }
        pos += f.capacity + 1;
    }
    out.bytes[kBitsOffset] = static_cast<std::uint8_t>(settings.OptionBits & 0xFF);
    out.bytes[kBitsOffset + 1] = static_cast<std::uint8_t>(settings.OptionBits >> 8);
    for (std::size_t g = 0; g < settings.RadioChoice.size(); ++g) {
        out.bytes[kBitsOffset + 2 + 2 * g] = static_cast<std::uint8_t>(settings.RadioChoice[g] & 0xFF);
        out.bytes[kBitsOffset + 3 + 2 * g] = static_cast<std::uint8_t>(settings.RadioChoice[g] >> 8);
    }
    return out;
}

ToolUserSettings decodeToolSettings(ToolKind kind, std::span<const std::uint8_t, kToolSettingsBytes> bytes) {
    ToolUserSettings s;
    std::size_t pos = 0;
    for (const Field& f : fieldsOf(kind)) {
        std::size_t len = std::min<std::size_t>(bytes[pos], f.capacity);
        (s.*(f.member)).assign(reinterpret_cast<const char*>(bytes.data() + pos + 1), len);
        pos += f.capacity + 1;
    }
    s.OptionBits = static_cast<std::uint16_t>(bytes[kBitsOffset] | (bytes[kBitsOffset + 1] << 8));
    for (std::size_t g = 0; g < s.RadioChoice.size(); ++g)
        s.RadioChoice[g] = static_cast<std::uint16_t>(bytes[kBitsOffset + 2 + 2 * g] |
                                                      (bytes[kBitsOffset + 3 + 2 * g] << 8));
    return s;
}

}  // namespace toolchain
