// One line of gdb's machine interface output as a value: result records
// (^done, ^error), async records (*stopped, =thread-created), stream
// records (~"text") and the (gdb) prompt. The parser is pure: it takes a
// line and gives the record or the reason it could not read it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

struct MiItem;

// A value: a C string, a tuple {name=value,...} or a list [value,...] or
// [name=value,...]. Items keep their order; names may repeat.
struct MiValue {
    enum class Kind : std::uint8_t { String, Tuple, List };
    Kind kind = Kind::String;
    std::string text;                                  // String
    std::vector<MiItem> items;  // Tuple and List (names empty in a value list)

    // The first item named `name`; null when there is none or this is a string.
    const MiValue* find(std::string_view name) const;
    // The text of item `name`, or `fallback` when it is missing or not a string.
    std::string get(std::string_view name, std::string_view fallback = {}) const;
};

// One item of a tuple or list: its name (empty in a list of values) and value.
struct MiItem {
    std::string first;
    MiValue second;
};

enum class MiKind : std::uint8_t {
    Result,    // ^class
    Exec,      // *class (the program's run state)
    Status,    // +class
    Notify,    // =class
    Console,   // ~"text"
    Target,    // @"text"
    Log,       // &"text"
    Prompt,    // (gdb)
};

struct MiRecord {
    MiKind kind = MiKind::Prompt;
    std::optional<std::uint32_t> token;  // the number before the record, when given
    std::string cls;                     // "done", "error", "stopped", ...
    MiValue results;                     // a tuple of the results
    std::string text;                    // stream records: the text, unescaped
};

struct MiParseError {
    std::size_t column = 0;  // where the line stopped making sense
    std::string what;
};

struct MiParsed {
    std::optional<MiRecord> record;  // set when the line was read
    MiParseError error;              // otherwise: why not
};

// Parses one line (without its line end). Nesting deeper than a fixed
// limit is refused rather than followed.
MiParsed parseMiLine(std::string_view line);

// The text of a C string as MI writes it: quotes around, backslash escapes.
std::string miQuote(std::string_view text);

}  // namespace debugger
