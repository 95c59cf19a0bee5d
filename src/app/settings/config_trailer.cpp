/*
 * Writes and reads the extension trailer, a list of named fields that follows the fixed layout of
 * the configuration file. visitTrailer lists the fields once for both TrailerWriter and
 * TrailerReader. Encoding collects the fields first, then wraps them with a count, a length and a
 * checksum. Decoding sets the defaults, lets storedFields check the framing and split the payload,
 * and runs the reader on a copy of the settings. The copy is taken over only if no known field in
 * the trailer was unsound.
 */
#include "app/settings/config_trailer.h"

#include <algorithm>
#include <optional>

#include "text/byte_reader.h"
#include "text/field_codec.h"

namespace app {

namespace {

using text::ByteReader;
using text::FieldWriter;

// llvm-mca's processor names: letters, digits, '.', '_' and '-'.
bool processorNameSound(std::string_view name) {
    if (name.size() > kProcessorNameMax) return false;
    // An empty name passes, and the writer depends on that: it stores an empty value in place of a
    // name that fails here.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

// The one description of the trailer's fields, visited by its reader and
// its writer. Names are part of the file: never rename one.
template <class Visitor, class Settings>
void visitTrailer(Visitor& v, Settings& s) {
    // The order does not matter to the reader, which looks fields up by name. A field missing from
    // the file keeps the value given by resetTrailerFields, so a field added here must be reset
    // there too.
    v.flag("SystemClipboard", s.editing.systemClipboard);
    v.flag("AutosaveOptions", s.editing.autosaveOptions);
    v.number("UndoLimitMiB", s.editing.undoLimitMiB, kUndoLimitMinMiB, kUndoLimitMaxMiB);
    v.processor("McaProcessor", s.schedulerProcessor);
    v.includePaths("IncludePaths", s.toolSettings);
    v.flag("LiveChecks", s.editing.liveChecks);
    v.number("LivePauseMs", s.editing.livePauseMs, kLivePauseMinMs, kLivePauseMaxMs);
    v.number("LiveMaxKiB", s.editing.liveMaxKiB, kLiveMaxMinKiB, kLiveMaxMaxKiB);
}

// What the trailer's fields are in a file without it.
void resetTrailerFields(IdeSettings& s) {
    const IdeSettings defaults;
    s.editing = defaults.editing;
    s.schedulerProcessor = defaults.schedulerProcessor;
    for (ToolSlotSettings& slot : s.toolSettings)
        for (ToolUserSettings* t : {&slot.assembler, &slot.linker, &slot.compiler}) t->IncludePath.clear();
}

// The include paths of the three kinds in slot order: kind 0 assembler,
// 1 linker, 2 compiler.
constexpr int kToolKinds = 3;
// Slot may be const or not, so the writer and the reader share this. A kind other than 0 and 1
// gives the compiler's path, which is why the reader checks the range first.
template <class Slot>
auto& includePathOf(Slot& slot, int kind) {
    return kind == 0 ? slot.assembler.IncludePath : kind == 1 ? slot.linker.IncludePath : slot.compiler.IncludePath;
}

// --- Writing ---------------------------------------------------------------

class TrailerWriter {
public:
    TrailerWriter(std::vector<std::uint8_t>& payload, std::vector<std::string>& leftOut)
        : payload_(payload), leftOut_(leftOut) {}

    std::uint16_t count = 0;

    void flag(std::string_view name, bool on) {
        field(name, [&](FieldWriter& w) { w.u8(on ? 1 : 0); });
    }
    void number(std::string_view name, std::uint16_t n, std::uint16_t min, std::uint16_t max) {
        // Clamped because the reader refuses the whole trailer for one number out of range. With
        // limits of 10 and 50, for example, 70 is stored as 50.
        field(name, [&](FieldWriter& w) { w.u16(std::clamp(n, min, max)); });
    }
    void processor(std::string_view name, const std::string& cpu) {
        const bool sound = processorNameSound(cpu);
        if (!sound) leftOut_.push_back(cpu);
        field(name, [&](FieldWriter& w) { w.raw(bytesOf(sound ? cpu : std::string())); });
    }
    void includePaths(std::string_view name, const std::array<ToolSlotSettings, kToolSlots>& slots) {
        field(name, [&](FieldWriter& w) {
            // The count byte stands before the entries, so the paths to keep are chosen first.
            // Empty ones are not stored, since the reader starts from cleared paths; too long ones
            // go to the left-out list.
            std::vector<std::pair<int, int>> kept;  // kind, slot
            for (int t = 0; t < static_cast<int>(kToolSlots); ++t)
                for (int kind = 0; kind < kToolKinds; ++kind) {
                    const std::string& paths = includePathOf(slots[static_cast<std::size_t>(t)], kind);
                    if (paths.empty()) continue;
                    if (paths.size() > kIncludePathsMax) leftOut_.push_back(paths);
                    else kept.emplace_back(kind, t);
                }
            w.u8(static_cast<std::uint8_t>(kept.size()));
            for (const auto& [kind, t] : kept) {
                w.u8(static_cast<std::uint8_t>(kind));
                w.u8(static_cast<std::uint8_t>(t));
                w.text(includePathOf(slots[static_cast<std::size_t>(t)], kind));
            }
        });
    }

private:
    static std::span<const std::uint8_t> bytesOf(const std::string& s) {
        return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
    }
    template <class Fill>
    void field(std::string_view name, Fill fill) {
        // The value is built aside because its length stands before it. "LiveChecks" switched on
        // gives the name length 10, the 10 letters, a two-byte length of 1 and the value 1: 14
        // bytes.
        std::vector<std::uint8_t> value;
        std::vector<std::string> unused;
        FieldWriter w(value, unused);
        fill(w);
        FieldWriter out(payload_, unused);
        out.u8(static_cast<std::uint8_t>(name.size()));
        payload_.insert(payload_.end(), name.begin(), name.end());
        out.u16(static_cast<std::uint16_t>(value.size()));
        out.raw(value);
        ++count;
    }

    std::vector<std::uint8_t>& payload_;
    std::vector<std::string>& leftOut_;
};

// --- Reading ---------------------------------------------------------------

struct StoredField {
    std::string name;
    // A view into the bytes given to decodeConfigTrailer, so it must not be used after they are
    // gone.
    std::span<const std::uint8_t> value;
};

// A method may store a value before it finds it unsound, so the reader needs a scratch copy of the
// settings. That copy may be used only if `ok` is still true after the visit.
class TrailerReader {
public:
    explicit TrailerReader(const std::vector<StoredField>& fields) : fields_(fields) {}

    bool ok = true;

    void flag(std::string_view name, bool& on) {
        read(name, [&](ByteReader& r) {
            const std::uint8_t v = r.u8();
            if (v > 1) r.fail();
            on = v == 1;
        });
    }
    void number(std::string_view name, std::uint16_t& n, std::uint16_t min, std::uint16_t max) {
        read(name, [&](ByteReader& r) {
            n = r.u16();
            if (n < min || n > max) r.fail();
        });
    }
    void processor(std::string_view name, std::string& cpu) {
        read(name, [&](ByteReader& r) {
            const auto bytes = r.raw(r.left());
            cpu.assign(bytes.begin(), bytes.end());
            if (!processorNameSound(cpu)) r.fail();
        });
    }
    void includePaths(std::string_view name, std::array<ToolSlotSettings, kToolSlots>& slots) {
        read(name, [&](ByteReader& r) {
            const std::size_t n = r.u8();
            if (n > kToolSlots * kToolKinds) r.fail();
            // One mark for each slot and kind, so that a pair stored twice is refused. The linker
            // of slot 1 has mark 1 * 3 + 1 = 4.
            std::array<bool, kToolSlots * kToolKinds> seen{};
            for (std::size_t i = 0; i < n && r.ok(); ++i) {
                const std::size_t kind = r.u8(), t = r.u8();
                std::string paths = r.text(kIncludePathsMax);
                // Checked before the path is stored, because `slots` and `seen` are indexed with
                // numbers that come straight from the file.
                if (kind >= kToolKinds || t >= kToolSlots || seen[t * kToolKinds + kind]) {
                    r.fail();
                    break;
                }
                seen[t * kToolKinds + kind] = true;
                includePathOf(slots[t], static_cast<int>(kind)) = std::move(paths);
            }
        });
    }

private:
    // A known field's value must be read whole and soundly; a missing one
    // keeps its default.
    template <class Take>
    void read(std::string_view name, Take take) {
        // A stored name that no visit asks for is never looked up, so an unknown field does no
        // harm to the others.
        const auto it = std::find_if(fields_.begin(), fields_.end(), [&](const StoredField& f) { return f.name == name; });
        if (it == fields_.end()) return;
        ByteReader r(it->value);
        take(r);
        if (!r.ok() || !r.atEnd()) ok = false;
    }

    const std::vector<StoredField>& fields_;
};

// The fields of a trailer whose framing and checksum are sound; nothing when
// they are not (or a name comes twice).
std::optional<std::vector<StoredField>> storedFields(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    r.raw(kTrailerTag.size());
    if (r.u16() != kTrailerVersion) return std::nullopt;
    const std::size_t length = static_cast<std::uint32_t>(r.i32());
    if (!r.ok() || length > kTrailerPayloadMax) return std::nullopt;
    const auto payload = r.raw(length);
    const auto crc = static_cast<std::uint32_t>(r.i32());
    // The checksum covers the payload alone; the version and the length are tested by value above.
    // Bytes after the checksum are not looked at.
    if (!r.ok() || crc != crc32Of(payload)) return std::nullopt;

    ByteReader p(payload);
    const std::size_t count = p.u16();
    if (count > kTrailerFieldsMax) return std::nullopt;
    std::vector<StoredField> fields;
    for (std::size_t i = 0; i < count && p.ok(); ++i) {
        const std::size_t nameLength = p.u8();
        if (nameLength == 0 || nameLength > kTrailerNameMax) return std::nullopt;
        const auto name = p.raw(nameLength);
        const std::size_t valueLength = p.u16();
        const auto value = p.raw(valueLength);
        if (!p.ok()) return std::nullopt;
        StoredField f{std::string(name.begin(), name.end()), value};
        for (const StoredField& other : fields)
            if (other.name == f.name) return std::nullopt;
        fields.push_back(std::move(f));
    }
    if (!p.ok() || !p.atEnd()) return std::nullopt;
    return fields;
}

}  // namespace

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    // Starts with all bits set and is inverted at the end, so an empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        // One bit per round. The bracket with the subtraction is all ones when the lowest bit is 1
        // and zero otherwise, so the constant is mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void encodeConfigTrailer(const IdeSettings& settings, std::vector<std::uint8_t>& out,
                         std::vector<std::string>& leftOut) {
    // Kept apart from the payload because the number of fields is known only after the visit, yet
    // stands in front of them.
    std::vector<std::uint8_t> fields;
    TrailerWriter writer(fields, leftOut);
    visitTrailer(writer, settings);
    std::vector<std::uint8_t> payload;
    std::vector<std::string> unused;
    FieldWriter p(payload, unused);
    p.u16(writer.count);
    p.raw(fields);

    FieldWriter w(out, unused);
    out.insert(out.end(), kTrailerTag.begin(), kTrailerTag.end());
    w.u16(kTrailerVersion);
    w.i32(static_cast<std::int32_t>(payload.size()));
    w.raw(payload);
    w.i32(static_cast<std::int32_t>(crc32Of(payload)));
}

TrailerStatus decodeConfigTrailer(std::span<const std::uint8_t> bytes, IdeSettings& settings) {
    // Comes first, so that after an absent or damaged trailer these settings have their defaults
    // and not the values passed in.
    resetTrailerFields(settings);
    if (bytes.size() < kTrailerTag.size() || !std::equal(kTrailerTag.begin(), kTrailerTag.end(), bytes.begin()))
        return TrailerStatus::Absent;
    const std::optional<std::vector<StoredField>> fields = storedFields(bytes);
    if (!fields) return TrailerStatus::Damaged;
    IdeSettings taken = settings;
    TrailerReader reader(*fields);
    visitTrailer(reader, taken);
    if (!reader.ok) return TrailerStatus::Damaged;
    settings = std::move(taken);
    return TrailerStatus::Taken;
}

}  // namespace app
