/*
 * Shows a tool's output over the whole screen, one page at a time. listingLines gathers the text,
 * the constructor divides it into pages, draw wraps and paints the page that page_ selects, and
 * handleEvent moves page_ on. Start it through run, which sets the waiting rule and the event
 * mask; handleEvent ignores input while the view is not modal.
 */
#include "toolchain/output_listing.h"

#include <fstream>

#include "toolchain/build_text.h"
#include "term/keys.h"
#include "tv/draw_buffer.h"

namespace toolchain {

OutputListing::OutputListing(tv::Point screen, std::vector<std::string> lines)
    : tv::Group(tv::Rect(0, 0, screen.x, screen.y)), lines_(std::move(lines)) {
    // The first start is always present, so page_ 0 is valid even for an empty listing.
    pageStarts_.push_back(0);
    for (std::size_t s : listingPageStarts(lines_, listingPageLines(screen.y), screen.x)) pageStarts_.push_back(s);
}

std::vector<std::string> OutputListing::visibleLines() const {
    std::size_t from = pageStarts_[page_];
    std::size_t to = lastPage() ? lines_.size() : pageStarts_[page_ + 1];
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(from),
                                 lines_.begin() + static_cast<std::ptrdiff_t>(to));
    if (!lastPage()) out.push_back("--more--");
    return out;
}

void OutputListing::draw() {
    constexpr std::uint8_t kConsole = 0x07;
    std::vector<std::string> shown = visibleLines();
    // Long lines wrap as they would on the console.
    std::vector<std::string> rows;
    const std::size_t width = static_cast<std::size_t>(std::max(1, size_.x));
    for (const std::string& line : shown) {
        std::string_view rest = line;
        // The body runs at least once, so an empty line still takes a row.
        do {
            std::string_view part = cutUtf8(rest, width);
            // If not even one character fits, one byte is taken, because an empty part would keep
            // the loop from ending.
            if (part.empty()) part = rest.substr(0, 1);
            rows.emplace_back(part);
            rest.remove_prefix(part.size());
        } while (!rest.empty());
    }
    for (int y = 0; y < size_.y; ++y) {
        tv::DrawBuffer b(size_.x);
        b.moveChar(0, U' ', kConsole, size_.x);
        // Rows past the text stay blank and so wipe what the previous page left there.
        if (static_cast<std::size_t>(y) < rows.size()) b.moveStr(0, rows[static_cast<std::size_t>(y)], kConsole, size_.x);
        writeLine(0, y, size_.x, 1, b);
    }
}

void OutputListing::run(tv::Group& host, bool waitAtEnd) {
    waitAtEnd_ = waitAtEnd;
    page_ = 0;
    eventMask |= tv::evMouseDown | tv::evKeyboard;
    // A single page that needs no key is painted once, without a modal loop.
    if (lastPage() && !waitAtEnd) {
        drawView();
        return;
    }
    host.execView(*this);
}

void OutputListing::handleEvent(tv::Event& event) {
    if (!getState(tv::sfModal)) return;
    if (event.what != tv::evKeyDown && event.what != tv::evMouseDown) return;
    // Worked out before clearEvent, which empties the event.
    const bool leave = event.what == tv::evKeyDown &&
                       (event.key.code == term::kbEsc || event.key.code == term::kbCtrlC ||
                        event.key.charCode() == 'q' || event.key.charCode() == 'Q');
    clearEvent(event);
    if (lastPage() || leave) {
        endModal(leave ? tv::cmCancel : tv::cmOK);
        return;
    }
    ++page_;
    drawView();
    // Turning to the last page ends the listing at once unless run was told to wait there.
    if (lastPage() && !waitAtEnd_) endModal(tv::cmOK);
}

std::vector<std::string> listingLines(const std::string& commandLine, const std::filesystem::path& capture,
                                      int errors, int warnings, StepStatus status, std::size_t maxLines) {
    std::vector<std::string> lines{commandLine, ""};
    std::ifstream in(capture, std::ios::binary);
    std::string line;
    // The limit applies to captured lines alone, so the summary is still added when the output is
    // cut.
    for (std::size_t n = 0; n < maxLines && readBoundedLine(in, line, 4096); ++n) lines.push_back(line);
    for (std::string& s : listingSummary(errors, warnings, status)) lines.push_back(std::move(s));
    return lines;
}

}  // namespace toolchain
