// Shared fixture of the file and search tests: a private directory, an
// editor with a dialog hook that records what it was asked and answers as
// the test says.
#pragma once
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_core.h"
#include "editor/file_editor.h"
#include "support/editor_hosts.h"
#include "support/temp_dir.h"

namespace editor::testing_support {

using testsupport::TempDir;

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records every code asked; answers from `answers`, else what the default
// hook answers. Name-asking codes get `nameAnswer`.
struct DialogRecorder {
    std::vector<DialogCode> asked;
    std::vector<std::string> texts;  // the string argument, where there is one
    std::map<DialogCode, tv::CommandCode> answers;
    std::string nameAnswer;
    int count = -1;                  // the count of the replacements message

    tv::CommandCode operator()(DialogCode code, const DialogArgument& info) {
        asked.push_back(code);
        const bool nameDialog = code == DialogCode::SaveAs || code == DialogCode::WriteBlock || code == DialogCode::ReadBlock;
        if (std::string* const* name = std::get_if<std::string*>(&info); nameDialog && name && *name) {
            texts.push_back(**name);
            **name = nameAnswer;
            return nameAnswer.empty() ? tv::cmCancel : tv::cmOK;
        }
        if (const int* n = std::get_if<int>(&info); code == DialogCode::ReplacementsDone && n) count = *n;
        const std::string* shown = std::get_if<std::string>(&info);
        texts.push_back(shown ? *shown : std::string());
        if (auto it = answers.find(code); it != answers.end()) return it->second;
        return defaultEditorDialog(code, info);
    }
    bool wasAsked(DialogCode code) const { return std::find(asked.begin(), asked.end(), code) != asked.end(); }
};

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        ctx.dialog = [this](DialogCode c, const DialogArgument& info) { return dialog(c, info); };
    }
    std::string textOf() { return core.text().text(); }

    TempDir dir;
    DialogRecorder dialog;
    EditorContext ctx;
    testsupport::CoreEvents coreEvents;
    EditorCore core{ctx, coreEvents};
    FileIdentity file;
};

}  // namespace editor::testing_support
