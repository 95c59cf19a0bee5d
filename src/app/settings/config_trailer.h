// The extension trailer of ZARN.CFG: the settings that the fixed layout
// has no room for, in one bounded, versioned block after its last byte
// (readers of the fixed layout alone ignore it). Little-endian:
//
//   4  "ZXT1"            the tag
//   2  version           1
//   4  payload length N  at most kTrailerPayloadMax
//   N  payload           a 16-bit count of fields (at most kTrailerFieldsMax),
//                        then each field: a name length byte (1 to
//                        kTrailerNameMax), the name, a 16-bit value length
//                        and the value
//   4  CRC-32 of the payload
//
// Bytes after it are ignored. A field of an unknown name is skipped; a known
// field whose value is not exactly its layout, or out of its range, damages
// the trailer. A damaged trailer is taken not at all: those settings keep
// their defaults, as with a file written before the trailer existed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/ide_settings.h"

namespace app {

inline constexpr std::string_view kTrailerTag = "ZXT1";
inline constexpr std::uint16_t kTrailerVersion = 1;
inline constexpr std::size_t kTrailerHeaderSize = 10;  // tag, version, payload length
inline constexpr std::size_t kTrailerPayloadMax = 65535;
inline constexpr std::size_t kTrailerFieldsMax = 64;
inline constexpr std::size_t kTrailerNameMax = 32;

enum class TrailerStatus {
    Absent,   // nothing, or not the tag: the defaults
    Taken,    // every field read
    Damaged,  // the defaults
};

// Appends the trailer of `settings` to `out`. A value too long for its
// field is left out of the file and named in `leftOut`.
void encodeConfigTrailer(const IdeSettings& settings, std::vector<std::uint8_t>& out,
                         std::vector<std::string>& leftOut);

// Reads the trailer from the start of `bytes` (what follows the fixed
// layout): the settings it holds are set to their defaults, then, unless
// it is absent or damaged, to what the trailer stores.
TrailerStatus decodeConfigTrailer(std::span<const std::uint8_t> bytes, IdeSettings& settings);

// The checksum of the trailer (CRC-32, as zlib's).
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace app
