// The help file: hypertext topics keyed by help context, read from the
// plain-text ZARN.HLP (its format is described at the top of that file).
// Reading is pure: bytes in, topics out; every malformed piece is skipped
// or cut, never trusted.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/commands.h"

namespace utils {

inline constexpr std::string_view kHelpFileName = "ZARN.HLP";
inline constexpr std::string_view kHelpMagic = "ZARN";
inline constexpr std::string_view kMissingTopicText = "\n No help available in this context.";
// The reference of the x86-64 instructions beside the help file, read after
// it; its topics are named with this prefix and the mnemonic.
inline constexpr std::string_view kModernReferenceName = "X86OPS.HLP";
inline constexpr std::string_view kModernTopicPrefix = "X64.";

// A stretch of topic text that leads to another topic. `offset` counts bytes
// into the topic's text (all paragraphs joined, see HelpTopic::text).
struct HelpLink {
    tv::HelpCtx target{0};
    std::uint16_t offset = 0;
    std::uint8_t length = 0;
    bool operator==(const HelpLink&) const = default;
};

struct HelpParagraph {
    std::string text;   // lines end in '\n'
    bool wrap = false;  // re-flowed to the window width; else lines shown as they are
    bool operator==(const HelpParagraph&) const = default;
};

struct HelpTopic {
    std::vector<HelpParagraph> paragraphs;
    std::vector<HelpLink> links;  // in text order
    // The paragraphs' texts one after the other: what link offsets count in.
    std::string text() const;
};

// The topic shown for a context that has none.
HelpTopic missingTopic();

struct HelpFile {
    std::map<std::uint16_t, HelpTopic> topics;  // by help context
    // Upper-cased topic name -> context; a topic's further names (".also"
    // lines) are here as well.
    std::map<std::string, std::uint16_t> names;
    // The topic of a context, the missing topic when there is none.
    HelpTopic topic(tv::HelpCtx ctx) const;
    bool has(tv::HelpCtx ctx) const { return topics.count(tv::value(ctx)) > 0; }
    // The context of a topic by any of its names, any letter case.
    std::optional<tv::HelpCtx> find(std::string_view name) const;
};

// Parses the text of a help file. A text that does not start with the magic
// is an empty help file.
HelpFile parseHelpFile(std::string_view bytes);

// Reads and parses the help file at `path`, and the topics of the x86-64
// reference beside it when there is one, whose mnemonics then join the
// operation-code list; nothing when the help file cannot be read.
std::optional<HelpFile> loadHelpFile(const std::string& path);
// What tells one reading of the help from the next: the time and size of the
// file at `path` and of the modern reference beside it. Equal stamps: the
// help read before still holds.
std::string helpFilesStamp(const std::string& path);

// The help file in `dir` (ending in "/"), its name in any letter case.
std::string helpFilePath(const std::string& dir);

}  // namespace utils
