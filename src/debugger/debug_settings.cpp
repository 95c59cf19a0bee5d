/*
 * Turns the debugging settings into KEY=value lines and back, and moves that text to and from
 * disk. Signals are a bit mask in memory but are stored by name, with kSignalNames linking the
 * two. Both directions pass text values through clean(), so a value cannot spread over several
 * lines.
 */
#include "debugger/debug_settings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace debugger {

// The position is the bit number in stopSignals and the item number in the dialog, so a new order
// changes the meaning of the default mask.
const std::array<std::string_view, kSignalCount> kSignalNames = {
    "SIGSEGV", "SIGFPE", "SIGILL", "SIGBUS", "SIGABRT", "SIGTRAP",
    "SIGINT",  "SIGPIPE", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGCHLD"};

namespace {

constexpr std::size_t kLineMax = 4096;

// Cuts first, then drops control characters, so the result may be shorter than the limit. The
// unsigned cast keeps bytes from 0x80 up, as in UTF-8 names.
std::string clean(std::string_view v) {
    std::string out;
    for (const char c : v.substr(0, kSettingTextMax))
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    return out;
}

}  // namespace

std::string formatDebugSettings(const DebugSettings& s) {
    std::string out = "# Zarn: the settings of Options|Debugging\n";
    out += "ARGUMENTS=" + clean(s.arguments) + "\n";
    out += "DIRECTORY=" + clean(s.workingDir) + "\n";
    out += "STOP=";
    bool first = true;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (s.stopSignals & (1u << i)) {
            if (!first) out += ',';
            out += kSignalNames[i];
            first = false;
        }
    out += "\n";
    return out;
}

DebugSettings parseDebugSettings(std::string_view text) {
    DebugSettings s;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.size() > kLineMax) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first '=' splits the line, so "ARGUMENTS=a=b" keeps "a=b" as its value.
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "ARGUMENTS") s.arguments = clean(value);
        else if (key == "DIRECTORY") s.workingDir = clean(value);
        else if (key == "STOP") {
            // The line replaces the default mask: "STOP=SIGSEGV,SIGILL" sets bits 0 and 2, giving
            // 0x0005, and an empty "STOP=" gives 0. Without a STOP line the default stays.
            s.stopSignals = 0;
            std::string_view rest = value;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::string_view name = rest.substr(0, comma);
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                for (std::size_t i = 0; i < kSignalCount; ++i)
                    if (kSignalNames[i] == name) s.stopSignals |= static_cast<std::uint16_t>(1u << i);
            }
        }
    }
    return s;
}

std::optional<DebugSettings> readDebugSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buf[4096];
    // A settings file is small; more than 64 KB is not ours.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        // The last block is usually short and makes read() fail; gcount() still tells how much of
        // it to keep.
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > 65536) return std::nullopt;
    }
    return parseDebugSettings(text);
}

bool writeDebugSettings(const std::string& path, const DebugSettings& s) {
    // Written beside the target and renamed over it, so a failed write leaves the old settings in
    // place. The inner block closes the stream before the rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << formatDebugSettings(s);
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::string signalCommand(std::size_t index, bool stop) {
    // An index out of range gives an empty text; index 1 with stop set gives "handle SIGFPE stop
    // print".
    if (index >= kSignalCount) return {};
    return std::string("handle ") + std::string(kSignalNames[index]) + (stop ? " stop print" : " nostop noprint");
}

}  // namespace debugger
