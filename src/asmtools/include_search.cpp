/*
 * Extracts include directories from an assembler's options, places them between the source's
 * directory and the current one, and returns the first candidate that is a regular file. List
 * order therefore decides which of several files with one name wins. The file tests take an error
 * code, so a path that cannot be examined counts as no match instead of throwing.
 */
#include "asmtools/include_search.h"

#include <filesystem>
#include <system_error>

namespace asmtools {

std::vector<std::string> includeDirsOfOptions(std::string_view options) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < options.size()) {
        while (i < options.size() && (options[i] == ' ' || options[i] == '\t')) ++i;
        std::string w;
        char quote = 0;
        for (; i < options.size(); ++i) {
            const char c = options[i];
            // Quotes suspend splitting and are themselves dropped, even inside a word: -I"my dir"
            // becomes the one word -Imy dir. An unclosed quote runs to the end of the text.
            if (quote) {
                if (c == quote) quote = 0;
                else w += c;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ' ' || c == '\t') {
                break;
            } else {
                w += c;
            }
        }
        if (!w.empty()) words.push_back(std::move(w));
    }
    std::vector<std::string> dirs;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w.size() < 2 || w[0] != '-' || (w[1] != 'I' && w[1] != 'i')) continue;
        // A bare -I takes the next word whatever it looks like, and ++k keeps that word from being
        // read as an option. With no word after it, it adds nothing.
        if (w.size() > 2) dirs.push_back(w.substr(2));
        else if (k + 1 < words.size()) dirs.push_back(words[++k]);
    }
    return dirs;
}

std::vector<std::string> includeSearchDirs(const std::string& sourceFile, const std::vector<std::string>& includeDirs,
                                           const std::string& currentDir) {
    std::vector<std::string> dirs;
    if (!sourceFile.empty()) dirs.push_back(std::filesystem::path(sourceFile).parent_path().string());
    dirs.insert(dirs.end(), includeDirs.begin(), includeDirs.end());
    dirs.push_back(currentDir);
    return dirs;
}

std::optional<std::string> findIncludeFile(const std::string& name, const std::vector<std::string>& dirs) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path n(name);
    if (n.is_absolute()) {
        if (std::filesystem::is_regular_file(n, ec)) return name;
        return std::nullopt;
    }
    for (const std::string& d : dirs) {
        // A source named without a directory yields an empty entry, which stands for the current
        // directory.
        const std::filesystem::path p = (d.empty() ? std::filesystem::path(".") : std::filesystem::path(d)) / n;
        if (std::filesystem::is_regular_file(p, ec)) return p.lexically_normal().string();
    }
    return std::nullopt;
}

std::string includeNotFoundText(const std::string& name) {
    return "Could not find " + name + " in the source's directory, the include paths or the current directory.";
}

}  // namespace asmtools
