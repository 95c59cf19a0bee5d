// Reading bytes into lines: line ends, long lines, the final empty line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/line_reader.h"

using namespace editor;

namespace {

// Each line's end: C for CR LF, L for LF, - for none (the last line).
std::string endsOf(const LineChain& c) {
    std::string out;
    for (const auto& r : c.lines) out += r.end() == LineEnd::CrLf ? 'C' : r.end() == LineEnd::Lf ? 'L' : '-';
    return out;
}

// Copies each line's text into a string of its own, so a whole chain can be compared with a list
// in one check.
std::vector<std::string> linesOf(const LineChain& c) {
    std::vector<std::string> out;
    for (const auto& r : c.lines) out.emplace_back(r.text());
    return out;
}

TEST(LineReader, SplitsAtLineEnds) {
    struct Case { std::string in; std::vector<std::string> lines; std::string ends; };
    const std::vector<Case> cases = {
        {"", {""}, "-"},
        {"a\r\nb\r\n", {"a", "b", ""}, "CC-"},
        {"a\nb\n", {"a", "b", ""}, "LL-"},
        {"a\nb", {"a", "b"}, "L-"},
        {"a\rb\nc\r", {"a\rb", "c"}, "L-"},     // a lone CR stays; a CR ending the file goes
        {"\r\r\r", {"\r\r"}, "-"},
        {"\n\n", {"", "", ""}, "LL-"},
        {"x\r\ny\nz\r\n", {"x", "y", "z", ""}, "CLC-"},  // mixed ends: each line keeps its own
    };
    for (const auto& c : cases) {
        const LineChain chain = splitLines(c.in);
        EXPECT_TRUE(chain.ok());
        EXPECT_EQ(linesOf(chain), c.lines) << "input \"" << c.in << "\"";
        EXPECT_EQ(endsOf(chain), c.ends) << "input \"" << c.in << "\"";
    }
}

TEST(LineReader, LongLinesBecomePiecesOfTheLimit) {
    // A line of exactly the limit is not cut, and its line end must not produce an additional
    // empty piece.
    const std::string exact(1000, 'a');
    EXPECT_EQ(linesOf(splitLines(exact + "\r\n")), (std::vector<std::string>{exact, ""}));

    const std::string long2500 = std::string(1000, 'a') + std::string(1000, 'b') + std::string(500, 'c');
    EXPECT_EQ(linesOf(splitLines(long2500 + "\n")),
              (std::vector<std::string>{std::string(1000, 'a'), std::string(1000, 'b'), std::string(500, 'c'), ""}));

    // A cut never falls inside a UTF-8 sequence: 999 bytes, then a 3-byte character.
    const std::string wide = std::string(999, 'a') + "\xE6\xBC\xA2" + "z";
    EXPECT_EQ(linesOf(splitLines(wide)), (std::vector<std::string>{std::string(999, 'a'), "\xE6\xBC\xA2z"}));
}

TEST(LineReader, ReadsAFileDescriptor) {
    char name[] = "/tmp/zarn_reader_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    std::string content;
    for (int i = 0; i < 3000; ++i) content += "line " + std::to_string(i) + "\r\n";
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    lseek(fd, 0, SEEK_SET);
    const LineChain chain = readLines(fd);
    close(fd);
    unlink(name);
    ASSERT_TRUE(chain.ok());
    ASSERT_EQ(chain.lines.size(), 3001u);
    EXPECT_EQ(chain.lines[2999].text(), "line 2999");
    EXPECT_EQ(chain.lines[3000].text(), "");
    EXPECT_EQ(chain.crlfLines, 3000u);
    EXPECT_EQ(chain.lfLines, 0u);
}

TEST(LineReader, ReportsAReadError) {
    // A directory can be opened read-only, but reading bytes from it fails, which gives a
    // dependable read error. Even then the chain keeps one line.
    const int fd = open("/tmp", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const LineChain chain = readLines(fd);
    close(fd);
    EXPECT_EQ(chain.status, ReadStatus::ReadError);
    EXPECT_EQ(chain.lines.size(), 1u);
}

}  // namespace
