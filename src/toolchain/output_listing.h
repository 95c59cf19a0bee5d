// "Show asm/link/compiler output": the command line and the tool's output,
// light grey on black over the whole screen, a page of the screen's height
// at a time with "--more--" between pages, then the counts and the status.
// Esc, q or Ctrl+C ends the listing at once; any other key turns the page.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "toolchain/build_step.h"
#include "tv/group.h"

namespace toolchain {

class OutputListing : public tv::Group {
public:
    OutputListing(tv::Point screen, std::vector<std::string> lines);

    // Shows the pages, waiting for a key after each full one; with
    // `waitAtEnd` also after the last.
    void run(tv::Group& host, bool waitAtEnd);

    void draw() override;
    bool paintsBackground() const override { return true; }
    void handleEvent(tv::Event& event) override;
    // The lines on screen now, for tests.
    std::vector<std::string> visibleLines() const;

private:
    std::vector<std::string> lines_;
    std::vector<std::size_t> pageStarts_;  // first line of each page
    std::size_t page_ = 0;
    bool waitAtEnd_ = false;
    bool lastPage() const { return page_ + 1 >= pageStarts_.size(); }
};

// The listing's lines: the command line, an empty line, the capture file's
// lines (at most `maxLines` of it), then the summary.
std::vector<std::string> listingLines(const std::string& commandLine, const std::filesystem::path& capture,
                                      int errors, int warnings, StepStatus status,
                                      std::size_t maxLines = 100000);

}  // namespace toolchain
