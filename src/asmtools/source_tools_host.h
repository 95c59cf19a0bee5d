// What the edit windows and the source editors need from the program they
// run in, beyond the editor and source-tool layers. The program implements
// it and hands it to every edit window it makes, so none runs without one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "asmtools/heuristic_scan.h"
#include "asmtools/mca_assembly.h"
#include "editor/editor_host.h"

namespace asmtools {

class EditWindow;

class SourceToolsHost : public editor::EditorHost {
public:
    // The numbered file window `number` became the focused one.
    virtual void currentWindowChanged(int number) = 0;
    // A file window closes for good, just before it goes: what the program
    // keeps for its window number (bookmarks, the window table) goes too.
    virtual void fileWindowClosing(EditWindow& window) = 0;
    // The topic search (189) on the word at the cursor and the operands after
    // it, for the help window that the editor opens next.
    virtual void searchHelpTopic(const std::string& word, const std::string& operands) = 0;
    // The settings' options of the heuristic scan.
    virtual HeuristicScanOptions heuristicScanOptions() = 0;
    // A message box (text, tv::MessageBoxFlag bits) of the source tools.
    virtual void showMessage(std::string_view text, std::uint16_t flags) = 0;
    // How the selected assembler translates `sourceFile` for the modern
    // scheduler; by default none, so the block is translated by hand.
    virtual McaAssembler mcaAssembler(const std::string& sourceFile) {
        (void)sourceFile;
        return {};
    }

protected:
    ~SourceToolsHost() = default;
};

}  // namespace asmtools
