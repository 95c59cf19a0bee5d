// A scratch directory for one test, removed afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace toolchain::testing {

class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp writes the final name over the X characters, so it needs a string it can change.
        std::string tmpl = (std::filesystem::temp_directory_path() / "zarn-build-XXXXXX").string();
        // An empty path_ means the directory could not be made.
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~ScratchDir() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& relative, std::string_view content) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace toolchain::testing

#include "toolchain/tool_files.h"

namespace toolchain::testing {
inline std::string searchPathForTest(std::string_view program) {
    // An unset PATH falls back to the two usual directories.
    const char* p = std::getenv("PATH");
    return toolchain::searchPath(program, p ? p : "/usr/bin:/bin");
}
}  // namespace toolchain::testing
