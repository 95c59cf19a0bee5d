/*
 * Turns the text a build tool wrote into a list of display entries, each paired with the place a
 * jump can go to. messageFileLocation picks the file to read, parseMessageFile opens it, and
 * parseMessages tries the tool's patterns on each line and hands matches to formatEntry. In
 * assemble mode messageFile first makes the captured name absolute, and entryFileName then
 * shortens that result for display. No state is kept between calls; what the functions need about
 * directories and the edit file comes in through ParseContext.
 */
#include "toolchain/message_table.h"

#include <fstream>

#include "toolchain/build_text.h"
#include "toolchain/command_template.h"
#include "toolchain/message_pattern.h"

namespace fs = std::filesystem;

namespace toolchain {
namespace {

// Only this much of one output line is kept for matching.
constexpr std::size_t kMaxLineBytes = 4096;
// Empty input stays empty instead of becoming "0000", so a message without a number shows none;
// "12" becomes "0012" and "12345" is left whole.
std::string padTo4(const std::string& digits) {
    if (digits.empty() || digits.size() >= 4) return digits;
    return std::string(4 - digits.size(), '0') + digits;
}

// Reads digits up to the first other character, so "12,5" gives 12 and text without a leading
// digit gives 0, the value for no line. The bound is tested before each step, so the result stops
// at nine digits, at most 999999999, and cannot overflow a 32-bit long.
long leadingNumber(const std::string& digits) {
    long n = 0;
    for (std::size_t i = 0; i < digits.size() && digits[i] >= '0' && digits[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (digits[i] - '0');
    return n;
}

// "NOTE: ..." or "note: ...": what a tool says for information only.
bool isNote(const std::string& message) {
    std::size_t i = message.find_first_not_of(' ');
    if (i == std::string::npos || message.size() - i < 5) return false;
    static constexpr char kNote[] = "note:";
    // Setting bit 0x20 folds ASCII capitals to small letters; the colon already has that bit, so
    // one comparison serves all five characters.
    for (std::size_t k = 0; k < 5; ++k)
        if ((message[i + k] | 0x20) != kNote[k]) return false;
    return true;
}

}  // namespace

MessageEntry formatEntry(StepMode mode, MessageKind kind, const std::string& fileName,
                         const std::string& errorLine, const std::string& errorNumber,
                         const std::string& message) {
    std::string entry;
    if (mode == StepMode::Assemble) {
        const char* kindText = kind == MessageKind::Error ? ",Error ("
                             : kind == MessageKind::Warning ? ",Warning ("
                             : kind == MessageKind::Note    ? ",Note ("
                                                            : ",Fatal (";
        entry = (kind == MessageKind::Note ? "   " : "") + padTo4(errorLine) + kindText + fileName + ") : " + message;
    } else {
        // Each label is eight characters wide, so the numbers of link entries line up.
        const char* kindText = kind == MessageKind::Error ? "Error   "
                             : kind == MessageKind::Warning ? "Warning "
                             : kind == MessageKind::Note    ? "   Note "
                                                            : "Fatal   ";
        entry = kindText + padTo4(errorNumber) + " : " + message;
    }
    return entry;
}

std::string messageFile(const std::string& captured, const ParseContext& ctx) {
    std::string name = captured.empty() ? ctx.editFile : captured;
    if (name.empty()) return name;
    fs::path p(name);
    // A captured "../inc/m.inc" with toolDir "/p/src" becomes "/p/inc/m.inc". The normalising
    // works on the text alone, so the file need not exist.
    if (p.is_relative()) p = (ctx.toolDir.empty() ? ctx.currentDir : ctx.toolDir) / p;
    return p.lexically_normal().string();
}

std::string entryFileName(const std::string& absolute, const ParseContext& ctx) {
    if (absolute.empty()) return absolute;
    fs::path p(absolute);
    fs::path rel = p.lexically_relative(ctx.currentDir.lexically_normal());
    // With current directory "/p", "/p/src/a.asm" shows as "src/a.asm", while "/q/a.asm" would
    // need a leading ".." and stays whole. An empty result means that no relative path exists, as
    // between different roots.
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) return rel.string();
    return p.string();
}

MessageTable parseMessages(std::istream& in, const ToolDefinition& def, StepMode mode,
                           const ParseContext& ctx) {
    MessageTable table;
    struct Pending {
        PatternMatch match;
        MessageKind kind;
    };
    std::optional<Pending> pending;
    // The one place where entries and places grow, which keeps their indexes in step; a link
    // message gets an empty place.
    auto add = [&](const PatternMatch& m, MessageKind kind) {
        if (kind == MessageKind::Warning) ++table.warnings;
        else if (kind != MessageKind::Note) ++table.errors;
        MessagePlace place;
        std::string shown = m.fileName;
        if (mode == StepMode::Assemble) {
            place.file = messageFile(m.fileName, ctx);
            place.line = leadingNumber(m.errorLine);
            place.column = leadingNumber(m.errorColumn);
            shown = entryFileName(place.file, ctx);
        }
        table.entries.push_back(formatEntry(mode, kind, shown, m.errorLine, m.errorNumber, m.message));
        table.places.push_back(std::move(place));
    };
    long lineCounter = -static_cast<long>(def.IntoSourceHeaderLines);
    std::string line;
    while (static_cast<int>(table.entries.size()) < kMaxMessages && readBoundedLine(in, line, kMaxLineBytes)) {
        ++lineCounter;
        MessageKind kind = MessageKind::Error;
        // The first pattern that matches decides the kind, so the order error, warning, fatal,
        // note matters: a broad fatal pattern sees only what the first two refused.
        PatternMatch m = matchPattern(line, def.ErrorSyntax);
        if (!m.matched) {
            kind = MessageKind::Warning;
            m = matchPattern(line, def.WarningSyntax);
        }
        if (!m.matched) {
            kind = MessageKind::Fatal;
            m = matchPattern(line, def.FatalSyntax);
        }
        if (!m.matched) {
            kind = MessageKind::Note;
            m = matchPattern(line, def.NoteSyntax);
        }
        if (!m.matched) continue;
        // A tool's note is information ("ld: NOTE: This behaviour is
        // deprecated..."): the catch-all fatal pattern must not make it an error.
        if (kind == MessageKind::Fatal && isNote(m.message)) continue;
        if (def.ErrorType == 2) {
            lineCounter -= def.IntoSourceLinesPerError;
            m.errorLine = std::to_string(lineCounter);
        }
        // With ErrorType 2 the line number was just filled in from the counter, so an empty field
        // could not tell a split message there.
        if (mode == StepMode::Assemble && def.ErrorType != 2) {
            // A line that ended before giving a line or a text (fasm echoes
            // the source line, "ret" alone matches "$FILENAME_ [...") names
            // nothing to go to.
            if (m.errorLine.empty() && m.message.empty()) continue;
            const bool placeOnly = !m.errorLine.empty() && m.message.empty();
            const bool textOnly = m.errorLine.empty() && m.fileName.empty() && !m.message.empty();
            if (placeOnly) {
                // The first place stands: fasm adds the line inside a macro.
                if (!pending) pending = Pending{m, kind};
                continue;
            }
            if (textOnly && pending) {
                m.fileName = pending->match.fileName;
                m.errorLine = pending->match.errorLine;
                pending.reset();
            }
        }
        add(m, kind);
    }
    // A place whose text never came still gives an entry, with an empty text and the kind its own
    // line matched.
    if (pending && static_cast<int>(table.entries.size()) < kMaxMessages) add(pending->match, pending->kind);
    return table;
}

std::optional<MessageTable> parseMessageFile(const fs::path& file, const ToolDefinition& def,
                                             StepMode mode, const ParseContext& ctx) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing. A file that
    // opens but holds no messages gives an empty table, not nullopt.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return parseMessages(in, def, mode, ctx);
}

fs::path messageFileLocation(const ToolDefinition& def, StepMode mode, const std::string& sourceFile,
                             const std::string& toolPath, const fs::path& currentDir,
                             const fs::path& captureFile) {
    if (def.ErrorType == 1) {
        fs::path dir = def.ErrorFileOutput == 1 ? currentDir
                     : def.ErrorFileOutput == 2 ? fs::path(directoryOf(sourceFile))
                                                : fs::path(directoryOf(toolPath));
        // A tool given by bare name may have no directory part; the current directory then stands
        // in.
        if (dir.empty()) dir = currentDir;
        std::string base = (mode == StepMode::Link && def.ErrorFileOutput == 0)
                               ? nameWithoutExtension(toolPath)
                               : nameWithoutExtension(sourceFile);
        // The extension is appended as it is, so a configured one must bring its own dot, as the
        // default does.
        std::string ext = def.ErrorFileExtension.empty() ? ".ERR" : def.ErrorFileExtension;
        return dir / (base + ext);
    }
    if (def.ErrorType == 2) {
        std::string ext = def.IntoSourceExtension.empty() ? ".ASM" : def.IntoSourceExtension;
        return fs::path(withoutExtension(sourceFile) + ext);
    }
    return captureFile;
}

}  // namespace toolchain
