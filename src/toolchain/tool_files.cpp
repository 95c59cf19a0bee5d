/*
 * Fills a ToolTable from the definition files on disk and resolves which program a definition
 * runs. readToolKind tries the kind's single file, then the file list, then a directory scan, and
 * the first source that applies ends the search. All three go through readIntoNextSlot, so the
 * slots below table.count are filled without gaps. Name hot keys are added last, once the kind's
 * table is complete. The directory walks and file tests take error codes, so an unreadable
 * directory counts as nothing found.
 */
#include "toolchain/tool_files.h"

#include <algorithm>
#include <fstream>
#include <vector>
#include <unistd.h>

#include "toolchain/build_text.h"
#include "toolchain/hot_keys.h"
#include "toolchain/tool_definition_parser.h"

namespace fs = std::filesystem;

namespace toolchain {

std::string_view singleFileName(ToolKind kind) {
    switch (kind) {
        case ToolKind::Assembler: return "ASM.CFG";
        case ToolKind::Linker: return "LINK.CFG";
        case ToolKind::Compiler: return "COMPILE.CFG";
    }
    return {};
}

std::string_view subdirectoryName(ToolKind kind) {
    switch (kind) {
        case ToolKind::Assembler: return "ASM";
        case ToolKind::Linker: return "LINK";
        case ToolKind::Compiler: return "COMPILE";
    }
    return {};
}

std::optional<fs::path> findCaseInsensitive(const fs::path& dir, std::string_view name) {
    // An empty name joined to `dir` gives the directory itself, which exists and would be returned
    // as a match.
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = dir / std::string(name);
    if (fs::exists(exact, ec)) return exact;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (iequalsAscii(it->path().filename().string(), name)) found.push_back(it->path());
    if (found.empty()) return std::nullopt;
    // Directory order is unspecified, so sorting makes the choice repeatable: asked for "ASM.CFG"
    // with "Asm.cfg" and "asm.cfg" present, it gives "Asm.cfg", since "A" sorts before "a".
    std::sort(found.begin(), found.end());
    return found.front();
}

namespace {

// The count grows only after a successful read, so a file that fails leaves its slot to the next
// one.
bool readIntoNextSlot(const fs::path& file, ToolTable& table) {
    if (table.count >= kToolSlots) return false;
    ToolDefinition& slot = table.slots[static_cast<std::size_t>(table.count)];
    if (!readToolDefinitionFile(file, slot)) return false;
    addToolHotKeys(slot);
    ++table.count;
    return true;
}

bool hasCfgExtension(const std::string& name) {
    return name.size() > 4 && iequalsAscii(std::string_view(name).substr(name.size() - 4), ".CFG");
}

}  // namespace

void readToolKind(const fs::path& programDir, ToolTable& table) {
    table.count = 0;
    if (auto single = findCaseInsensitive(programDir, singleFileName(table.kind))) {
        if (readIntoNextSlot(*single, table)) {
            addNameHotKeys(table);
            return;
        }
    }
    auto sub = findCaseInsensitive(programDir, subdirectoryName(table.kind));
    if (!sub) return;
    std::error_code ec;
    if (!fs::is_directory(*sub, ec)) return;

    // Once the list opens it is decisive: even if none of its names can be read, the *.CFG scan
    // below is not tried.
    if (auto list = findCaseInsensitive(*sub, "FILELIST.TXT")) {
        std::ifstream in(*list, std::ios::binary);
        if (in && fs::is_regular_file(*list, ec)) {
            std::string line;
            // A list longer than any sane one is not read to its end.
            for (int lines = 0; table.count < kToolSlots && lines < 10000 && std::getline(in, line); ++lines) {
                std::string_view name = trimBlanks(std::string_view(line).substr(0, 12));
                if (name.empty()) continue;
                if (auto file = findCaseInsensitive(*sub, name)) readIntoNextSlot(*file, table);
            }
            addNameHotKeys(table);
            return;
        }
    }

    std::vector<fs::path> files;
    for (fs::directory_iterator it(*sub, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one unreadable entry from ending the loop, which stops as
        // soon as `ec` is set.
        std::error_code fec;
        if (it->is_regular_file(fec) && hasCfgExtension(it->path().filename().string()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (table.count >= kToolSlots) break;
        readIntoNextSlot(file, table);
    }
    addNameHotKeys(table);
}

void readAllTools(const fs::path& programDir, ToolTables& tables) {
    readToolKind(programDir, tables.assemblers);
    readToolKind(programDir, tables.linkers);
    readToolKind(programDir, tables.compilers);
}

std::string searchPath(std::string_view program, std::string_view pathVariable) {
    if (program.empty()) return {};
    if (program.find('/') != std::string_view::npos) return std::string(program);
    std::size_t pos = 0;
    // The test is <= so that an empty entry at the end counts too: for "/bin:" (size 5) the second
    // round starts at pos 5 and tries ".", then pos becomes 6 and the loop ends.
    while (pos <= pathVariable.size()) {
        std::size_t colon = pathVariable.find(':', pos);
        if (colon == std::string_view::npos) colon = pathVariable.size();
        // An empty entry means the current directory.
        const fs::path dir = colon > pos ? fs::path(pathVariable.substr(pos, colon - pos)) : fs::path(".");
        fs::path candidate = dir / std::string(program);
        std::error_code ec;
        // Directories usually carry execute permission as well, so access() alone would accept
        // one.
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        pos = colon + 1;
    }
    return {};
}

// A ToolPath set by the user is returned without a lookup, even when it is a bare name; only the
// default program goes through searchPath.
std::string effectiveToolPath(const ToolDefinition& def, std::string_view pathVariable) {
    std::string_view path = trimSpaces(def.settings.ToolPath);
    if (!path.empty()) return std::string(path);
    return searchPath(trimBlanks(def.DefaultProgram), pathVariable);
}

}  // namespace toolchain
