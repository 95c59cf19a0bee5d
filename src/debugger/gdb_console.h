// The text of the gdb command line: the transcript of commands and what
// gdb answered or said meanwhile, the line being typed and its history.
// Keys in, rows out; running a line is the owner's.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "debugger/debug_rows.h"
#include "tv/event.h"

namespace debugger {

class GdbConsole {
public:
    static constexpr std::size_t kMaxRows = 500, kMaxHistory = 50;
    enum class Key : std::uint8_t {
        Unused,  // not a key of the line: it goes on
        Edited,  // the line changed (a character, Backspace, Esc, the history)
        Enter,   // run the line: take it with takeLine
    };
    Key key(const tv::KeyEvent& k);
    // The typed line, written into the transcript after the prompt and
    // kept in the history (an empty line is not); the line is empty again.
    std::string takeLine();
    // Text gdb wrote: its lines join the transcript, tabs spread to columns of eight.
    void append(const std::string& text);
    // The transcript, then the prompt with the line and a cursor mark.
    std::vector<DebugRow> rows() const;
    const std::string& line() const { return input_; }

private:
    std::vector<std::string> lines_;
    std::string input_;
    std::vector<std::string> history_;
    std::size_t historyAt_ = 0;
    std::string partial_;  // gdb's text after its last line end
};

}  // namespace debugger
