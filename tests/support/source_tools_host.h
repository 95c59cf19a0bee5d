// A recorder for what the edit windows and source editors call up to.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/edit_window.h"
#include "asmtools/source_tools_host.h"
#include "support/editor_hosts.h"

namespace testsupport {

// A test drives the windows, then reads what was appended or counted here. Two calls need an
// answer and take it from fields the test can fill in beforehand: scanOptions and assembler.
struct SourceHostRecorder : asmtools::SourceToolsHost {
    void sourceEdited() override { ++edits; }
    void copyToSystemClipboard(const std::string& text) override { copies.push_back(text); }
    void currentWindowChanged(int number) override { currentWindows.push_back(number); }
    void fileWindowClosing(asmtools::EditWindow& window) override {
        // The number is copied while the window can still be asked, because the stored pointer
        // serves only to compare identity afterwards. Both vectors grow together, so the same
        // index in each means the same call.
        closing.push_back(&window);
        closingNumbers.push_back(window.number());
    }
    void searchHelpTopic(const std::string& word, const std::string& operands) override {
        // Word and operands are pushed in pairs, so topics[i] belongs to topicOperands[i].
        topics.push_back(word);
        topicOperands.push_back(operands);
    }
    asmtools::HeuristicScanOptions heuristicScanOptions() override { return scanOptions; }
    void showMessage(std::string_view text, std::uint16_t) override { messages.emplace_back(text); }
    asmtools::McaAssembler mcaAssembler(const std::string&) override { return assembler; }

    int edits = 0;
    std::vector<std::string> copies;
    std::vector<int> currentWindows;
    std::vector<asmtools::EditWindow*> closing;  // gone by now
    std::vector<int> closingNumbers;
    std::vector<std::string> topics;
    std::vector<std::string> topicOperands;
    asmtools::HeuristicScanOptions scanOptions;
    std::vector<std::string> messages;
    asmtools::McaAssembler assembler;  // what the modern scheduler assembles with (none by default)
};

}  // namespace testsupport
