#include "toolchain/tool_settings_codec.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "text/byte_reader.h"
#include "text/field_codec.h"

namespace toolchain {
namespace {

// The plain reader, except that a length byte beyond its field reads as the
// whole field: the record is always complete, so nothing here fails.
class LenientReader : public text::FieldReader {
public:
    using FieldReader::FieldReader;

    void str(std::string& s, std::size_t capacity) {
        const auto field = r_.raw(capacity + 1);
        if (field.empty()) return;
        const std::size_t len = std::min<std::size_t>(field[0], capacity);
        s.assign(reinterpret_cast<const char*>(field.data() + 1), len);
    }
};

}  // namespace

EncodedToolSettings encodeToolSettings(ToolKind kind, const ToolUserSettings& settings) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kToolSettingsBytes);
    std::vector<std::string> leftOut;
    text::FieldWriter w(bytes, leftOut);
    visitToolSettings(w, kind, settings);
    assert(bytes.size() == kToolSettingsBytes);
    EncodedToolSettings out;
    std::copy_n(bytes.begin(), std::min(bytes.size(), kToolSettingsBytes), out.bytes.begin());
    out.complete = leftOut.empty();
    return out;
}

ToolUserSettings decodeToolSettings(ToolKind kind, std::span<const std::uint8_t, kToolSettingsBytes> bytes) {
    ToolUserSettings s;
    text::ByteReader r(bytes);
    LenientReader v(r);
    visitToolSettings(v, kind, s);
    return s;
}

}  // namespace toolchain
