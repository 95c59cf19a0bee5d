// The system clipboard's outside programs: wl-copy and wl-paste on Wayland,
// xclip or xsel on X. The writer is never waited for; the reader runs under
// a strict time limit, and whatever goes wrong with it means "no text".
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The first of wl-copy, xclip, xsel that fits the display and is on PATH
// (empty when none): the program and its arguments.
std::string systemCopyProgram();
// Hands the text to that program in a detached process; returns at once.
void copyWithOutsideProgram(const std::string& text);

// The reader that fits the display and is on PATH, as a command line:
// "wl-paste -n -t text" with WAYLAND_DISPLAY set, else with DISPLAY set
// "xclip -o -selection clipboard" or "xsel -ob"; empty when none fits.
std::vector<std::string> systemPasteCommand();

inline constexpr std::chrono::milliseconds kPasteReaderLimit{300};
// More than this is not taken from the system clipboard.
inline constexpr std::size_t kMaxSystemPasteBytes = std::size_t{16} << 20;

// Why text the system clipboard offered was not taken. A reader that fails
// or finds nothing is no refusal: there was no text.
enum class PasteRefusal : std::uint8_t { None, TooLarge, NotText, TooSlow };

// Runs the reader (no shell, input from /dev/null, errors to /dev/null, in
// a process group of its own) and gives what it wrote when it ended by
// itself with status 0 within `limit`: text of 1 to kMaxSystemPasteBytes
// bytes without a NUL byte. Nothing otherwise, and `why` (when given) says
// which of those it was; a reader still running at the limit is killed
// with its group.
std::optional<std::string> runClipboardReader(const std::vector<std::string>& command,
                                              std::chrono::milliseconds limit = kPasteReaderLimit,
                                              PasteRefusal* why = nullptr);

// What Zarn knows of the system clipboard: the reader to ask and a digest
// of the text Zarn last put there. The system's text is newer than Zarn's
// own clipboard when it differs from that text (line ends aside): someone
// else has copied since. Before Zarn shared anything, any text is newer.
class SystemClipboard {
public:
    // The command line of the reader; empty: none (the default).
    void setReader(std::vector<std::string> command) { reader_ = std::move(command); }
    const std::vector<std::string>& reader() const { return reader_; }
    bool canRead() const { return !reader_.empty(); }
    void setTimeLimit(std::chrono::milliseconds limit) { limit_ = limit; }

    // Copy and cut: the text Zarn hands on to the system clipboard.
    void noteShared(std::string_view text) { shared_ = digest(text); }
    // Paste: the system clipboard's text when a reader is set, it gives
    // text, and that text is newer; nothing otherwise.
    std::optional<std::string> newerText(PasteRefusal* why = nullptr) const;

    // The text's digest with CR LF and CR read as LF and line ends at the
    // end left out: texts that differ only there are the same text.
    static std::uint64_t digest(std::string_view text);

private:
    std::vector<std::string> reader_;
    std::chrono::milliseconds limit_ = kPasteReaderLimit;
    std::optional<std::uint64_t> shared_;
};

}  // namespace editor
