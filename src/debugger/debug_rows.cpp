/*
 * Formats the debugger state as text rows, with one builder for each window, and neither asks gdb
 * nor alters the state. A changed value is recorded as start column and length, counted in bytes
 * of the row's text, so a change to a separator or a padding has to be matched in the mark beside
 * it. registerRows hands over to vectorRows when a vector view is chosen. An empty list gives one
 * placeholder row in parentheses, except that memoryRows keeps its heading and outputRows may give
 * no rows.
 */
#include "debugger/debug_rows.h"

#include <algorithm>
#include <cstdio>

namespace debugger {

namespace {

constexpr const char* kGeneral[] = {"rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8",
                                    "r9",  "r10", "r11", "r12", "r13", "r14", "r15", "rip"};
// Those of a 32-bit program, as gdb names them there.
constexpr const char* kGeneral32[] = {"eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp", "eip"};

// `digits` is a minimum width: hex(0x1F, 4) gives "001F", but a longer value is not cut. Callers
// that need a fixed width mask the value first. The buffer holds 23 characters, enough for the 16
// digits of a 64-bit value.
std::string hex(std::uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

// The pointer leads into `regs` and lasts only as long as that list is unchanged; null means that
// gdb gave no such register.
const RegisterValue* findRegister(const std::vector<RegisterValue>& regs, const std::string& name) {
    for (const RegisterValue& r : regs)
        if (r.name == name) return &r;
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Marks columns [start, start + length) of a row: the first mark, then the further ones.
void mark(DebugRow& row, int start, int length) {
    // A length of 0 means that the row has no mark yet. With changed lanes at columns 6 and 15,
    // the first fills markStart and the second goes to moreMarks as (15, 8).
    if (row.markLength == 0) {
        row.markStart = start;
        row.markLength = length;
    } else {
        row.moreMarks.emplace_back(start, length);
    }
}

// The segment registers, three to a row ("CS 0033 SS 002B DS 0000"), then
// the fs and gs bases in full; those gdb does not give are left out.
void segmentRows(const DebugState& s, std::vector<DebugRow>& rows) {
    constexpr const char* kSegments[2][3] = {{"cs", "ss", "ds"}, {"es", "fs", "gs"}};
    for (const auto& group : kSegments) {
        DebugRow row;
        for (const char* n : group) {
            const RegisterValue* r = findRegister(s.registers, n);
            if (!r) continue;
            if (!row.text.empty()) row.text += ' ';
            row.text += upper(n) + " ";
            // A segment selector has 16 bits, so the mask keeps the value to the four digits that
            // the mark counts on.
            const std::string value = hex(r->value & 0xFFFFu, 4);
            // Taken before the value is appended, the text's size is the column where the value
            // will begin: 3 after "CS ", 11 after "CS 0033 SS ".
            if (r->changed) mark(row, static_cast<int>(row.text.size()), 4);
            row.text += value;
        }
        if (!row.text.empty()) rows.push_back(std::move(row));
    }
    for (const char* n : {"fs_base", "gs_base"}) {
        const RegisterValue* r = findRegister(s.registers, n);
        if (!r) continue;
        const std::string name = upper(n);
        DebugRow row{name + " " + hex(r->value, 16), 0, 0, false};
        if (r->changed) mark(row, static_cast<int>(name.size()) + 1, 16);
        rows.push_back(std::move(row));
    }
}

}  // namespace

std::string narrowName(const std::string& name) {
    if (name == "rip") return "eip";
    // The digit test keeps the numbered registers out of this branch: "rax" becomes "eax", while
    // "r10" goes on to the next line and becomes "r10d". A name like "eflags" passes both and
    // comes back unchanged.
    if (name.size() == 3 && name[0] == 'r' && !(name[1] >= '0' && name[1] <= '9')) return "e" + name.substr(1);
    if (name.size() >= 2 && name[0] == 'r' && name[1] >= '0' && name[1] <= '9') return name + "d";
    return name;
}

std::vector<DebugRow> registerRows(const DebugState& s) {
    if (s.registerView != RegisterView::General) return vectorRows(s);
    std::vector<DebugRow> rows;
    // A 32-bit program has no wide registers, so the wide setting has no effect there.
    const bool wide = s.wideRegisters && !s.program32;
    const int digits = wide ? 16 : 8;
    const auto one = [&](const char* n) {
        const RegisterValue* r = findRegister(s.registers, n);
        if (!r) return;
        std::string name = upper(wide || s.program32 ? r->name : narrowName(r->name));
        // Pads "R8" to three columns so that its value stands under that of "RAX". The mark below
        // is worked out from the padded name.
        if (name.size() < 3) name += std::string(3 - name.size(), ' ');
        // The narrow view shows the low half: 0x00007FFF12345678 appears as "12345678".
        const std::string value = hex(wide ? r->value : (r->value & 0xFFFFFFFFu), digits);
        DebugRow row{name + " " + value, 0, 0, false};
        if (r->changed) {
            row.markStart = static_cast<int>(name.size()) + 1;
            row.markLength = static_cast<int>(value.size());
        }
        rows.push_back(std::move(row));
    };
    if (s.program32)
        for (const char* n : kGeneral32) one(n);
    else
        for (const char* n : kGeneral) one(n);
    if (const RegisterValue* f = findRegister(s.registers, "eflags")) {
        const std::string value = hex(f->value & 0xFFFFFFFFu, 8);
        DebugRow row{"EFL " + value, 0, 0, false};
        if (f->changed) {
            // Column 4 is the width of "EFL ", the label written just above.
            row.markStart = 4;
            row.markLength = static_cast<int>(value.size());
        }
        rows.push_back(std::move(row));
        // The decoded flags stand on a row of their own, indented by the same four columns so that
        // they line up under the digits.
        rows.push_back(DebugRow{"    " + decodeFlags(f->value), 0, 0, false});
    }
    segmentRows(s, rows);
    if (rows.empty()) rows.push_back(DebugRow{"(no registers)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> vectorRows(const DebugState& s) {
    constexpr int kNameColumns = 6, kLanesPerRow = 2;
    std::vector<DebugRow> rows;
    for (const VectorValue& v : s.vectors) {
        if (v.lanes.empty()) continue;
        std::string name = upper(v.name);
        // A single lane is shown on one row without the column padding of the lane rows.
        if (v.lanes.size() == 1) {  // a control register of the unit (MXCSR)
            DebugRow row{name + " " + hex(v.lanes[0], 8), 0, 0, false};
            if (!v.changed.empty() && v.changed[0]) mark(row, static_cast<int>(name.size()) + 1, 8);
            rows.push_back(std::move(row));
            continue;
        }
        // "XMM0" is padded to six columns, and "XMM10" gets one space. A longer name still gets a
        // space, so name and lane never run together.
        name.resize(std::max<std::size_t>(name.size() + 1, kNameColumns), ' ');
        const int n = static_cast<int>(v.lanes.size());
        // Four lanes give a row with lanes 3 and 2, then one with 1 and 0; eight lanes give four
        // rows. With an odd count the last row holds lane 0 alone.
        for (int first = n - 1; first >= 0; first -= kLanesPerRow) {
            // Only the first row carries the name; the others are indented by its width so that
            // the lanes stay in columns.
            DebugRow row{first == n - 1 ? name : std::string(name.size(), ' '), 0, 0, false};
            for (int lane = first; lane > first - kLanesPerRow && lane >= 0; --lane) {
                if (lane != first) row.text += ' ';
                // Read after the separating space and before the digits: with a six-column name
                // the two lanes of a row start at 6 and 15.
                const int at = static_cast<int>(row.text.size());
                row.text += hex(v.lanes[static_cast<std::size_t>(lane)], 8);
                // `changed` may be shorter than the lanes, as it is empty in a fresh reading; a
                // lane without an entry counts as unchanged.
                if (static_cast<std::size_t>(lane) < v.changed.size() && v.changed[static_cast<std::size_t>(lane)])
                    mark(row, at, 8);
            }
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty())
        rows.push_back(DebugRow{s.vectorNote.empty() ? "(no vector registers)" : "(" + s.vectorNote + ")", 0, 0, false});
    return rows;
}

std::vector<DebugRow> memoryRows(const MemoryDump& m) {
    std::vector<DebugRow> rows;
    // After an error the message takes the place of the address, as in "name: message" instead of
    // "name = 0000000000401000".
    rows.push_back(DebugRow{m.expression + (m.error.empty() ? " = " + hex(m.address, 16) : ": " + m.error), 0, 0, false});
    for (std::size_t i = 0; i < m.bytes.size(); i += kMemoryRowBytes) {
        std::string text = hex(m.address + i, 12) + "  ";
        std::string ascii;
        // Runs over the full row width even past the last byte. Each missing byte leaves three
        // spaces, so the ASCII column of a short last row stays in line.
        for (std::size_t k = i; k < i + kMemoryRowBytes; ++k) {
            if (k < m.bytes.size()) {
                text += hex(m.bytes[k], 2) + " ";
                const unsigned char c = m.bytes[k];
                ascii += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
            } else {
                text += "   ";
            }
        }
        rows.push_back(DebugRow{text + " " + ascii, 0, 0, false});
    }
    return rows;
}

std::vector<DebugRow> watchRows(const std::vector<Watch>& watches) {
    std::vector<DebugRow> rows;
    for (const Watch& w : watches) {
        DebugRow row{w.expression + ": " + w.value, 0, 0, false};
        if (w.changed) {
            // The 2 is the width of ": ". For "n: 5" the mark starts at 3 and has length 1.
            row.markStart = static_cast<int>(w.expression.size()) + 2;
            row.markLength = static_cast<int>(w.value.size());
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) rows.push_back(DebugRow{"(Ins adds an expression)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> stackRows(const std::vector<Frame>& frames, int selected) {
    std::vector<DebugRow> rows;
    for (const Frame& f : frames) {
        std::string text = "#" + std::to_string(f.level) + " " + (f.function.empty() ? "??" : f.function);
        if (!f.file.empty()) {
            const std::size_t slash = f.file.find_last_of('/');
            text += " " + (slash == std::string::npos ? f.file : f.file.substr(slash + 1)) + ":" + std::to_string(f.line);
        } else {
            text += " " + hex(f.address, 12);
        }
        // Compared with the frame's level, not with its position in the list.
        rows.push_back(DebugRow{std::move(text), 0, 0, f.level == selected});
    }
    if (rows.empty()) rows.push_back(DebugRow{"(no stack)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> localRows(const std::vector<Local>& locals) {
    std::vector<DebugRow> rows;
    // Two passes put the arguments first and keep gdb's order within each group.
    for (const bool arguments : {true, false})
        for (const Local& l : locals) {
            if (l.argument != arguments) continue;
            DebugRow row{l.name + " = " + l.value, 0, 0, false};
            // The 3 is the width of " = ".
            if (l.changed) mark(row, static_cast<int>(l.name.size()) + 3, static_cast<int>(l.value.size()));
            rows.push_back(std::move(row));
        }
    if (rows.empty()) rows.push_back(DebugRow{"(no locals)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> breakpointRows(const std::vector<Breakpoint>& list) {
    std::vector<DebugRow> rows;
    for (const Breakpoint& b : list) {
        std::string text = std::to_string(b.number) + " ";
        // A watchpoint is tested first, as it is known by its expression. A breakpoint without a
        // file falls through to the location it was set with.
        if (b.watchpoint) {
            text += "watch " + b.what;
        } else if (!b.file.empty()) {
            const std::size_t slash = b.file.find_last_of('/');
            text += (slash == std::string::npos ? b.file : b.file.substr(slash + 1)) + ":" + std::to_string(b.line);
        } else {
            text += b.what;
        }
        if (!b.enabled) text += " (off)";
        if (b.hits > 0) text += " hits " + std::to_string(b.hits);
        rows.push_back(DebugRow{std::move(text), 0, 0, false});
    }
    if (rows.empty()) rows.push_back(DebugRow{"(Ins adds a watchpoint)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> disassemblyRows(const std::vector<Instruction>& code, std::uint64_t pc) {
    std::vector<DebugRow> rows;
    for (const Instruction& i : code) {
        // With a known function the row reads like "000000401000 <main+4> ", followed by the
        // instruction; otherwise the part in angle brackets is left out.
        std::string text = hex(i.address, 12) + " ";
        if (!i.function.empty()) text += "<" + i.function + "+" + std::to_string(i.offset) + "> ";
        text += i.text;
        rows.push_back(DebugRow{std::move(text), 0, 0, i.address == pc});
    }
    if (rows.empty()) rows.push_back(DebugRow{"(no code)", 0, 0, false});
    return rows;
}

std::vector<DebugRow> outputRows(const std::string& output, std::size_t maxRows) {
    std::vector<DebugRow> rows;
    std::string line;
    for (const char c : output) {
        if (c == '\n') {
            rows.push_back(DebugRow{line, 0, 0, false});
            line.clear();
        } else if (c == '\b') {
            // The terminal's erase ("\b \b" echoes a Backspace): back one character.
            while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) line.pop_back();
            // Removes the character's first byte, after the loop took the UTF-8 continuation bytes
            // behind it. For "ab\b \b" the line goes "ab", "a", "a ", "a". An erase stops at the
            // start of the line.
            if (!line.empty()) line.pop_back();
        } else if (c != '\r') {
            // Other control characters show as a dot, a tab is kept, and bytes from 0x80 up pass
            // through so that UTF-8 text survives.
            line += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? '.' : c;
        }
    }
    // A last line without a newline, such as a prompt, is shown too; output that ends in a newline
    // gets no extra empty row.
    if (!line.empty()) rows.push_back(DebugRow{line, 0, 0, false});
    if (rows.size() > maxRows) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(maxRows));
    return rows;
}

}  // namespace debugger
