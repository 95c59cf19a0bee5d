// What the build commands know about each source file: assembled, linked,
// failed, since its last edit. Keyed by the file's full name, so that Run
// in a newly focused window builds that window's file and not what another
// file's build left behind.
#pragma once
#include <map>
#include <string>

namespace toolchain {

struct FileBuildState {
    bool Assembled = false;
    bool ExecutableUpToDate = false;
    bool AssembleFailed = false;
    bool LinkFailed = false;
    // What the last successful assemble and link of this session ran (the
    // command line and the environment it added), so that Make builds again
    // once other options, directories or tools are chosen. Empty: no record.
    std::string assembledWith;
    std::string linkedWith;
};

struct BuildFlags {
    std::map<std::string, FileBuildState> files;
    int lastExitCode = 0;  // of the last program Run started

    // The state of one file; a file never built has everything false.
    FileBuildState& of(const std::string& file) { return files[file]; }
    const FileBuildState* find(const std::string& file) const {
        auto it = files.find(file);
        return it == files.end() ? nullptr : &it->second;
    }

    // Any edit of a source text makes the next Run build again. Every file
    // counts as edited: the text may be one that others include.
    void sourceEdited() {
        for (auto& [name, state] : files) {
            state.Assembled = false;
            state.ExecutableUpToDate = false;
        }
    }
};

}  // namespace toolchain
