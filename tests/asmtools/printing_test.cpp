/*
 * Prints through a small shell script named lpr in a temporary directory, so no real print queue
 * is touched. A test writes the script it needs, prints some lines, and checks the returned status
 * and, where the script copies its input to a file, the text that arrived. The choice of the lines
 * to print is checked apart from this, without a spooler.
 */
#include "asmtools/printing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace asmtools {
namespace {

namespace fs = std::filesystem;

// A private directory holding a stand-in `lpr` made from a shell script.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name must be in a writable string, and dir_ is
        // taken from it afterwards.
        std::string tmpl = (fs::temp_directory_path() / "zarn-print-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void makeSpooler(const std::string& body) {
        const fs::path p = dir_ / "lpr";
        // The stream is a temporary and closes at the end of this statement, before the script is
        // made executable and run.
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        ::chmod(p.c_str(), 0755);
    }
    // The first directory of the search path does not exist, so the search has to go on to the
    // second.
    Spooler spooler() const { return {"lpr", "/nonexistent:" + dir_.string()}; }
    std::string printed() const {
        std::ifstream in(dir_ / "out");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    PrintStatus print(const std::vector<std::string>& lines, PrintRange range) {
        return printLines(spooler(), range, [&](std::int32_t i) { return std::string_view(lines[static_cast<std::size_t>(i)]); });
    }

    fs::path dir_;
};

TEST_F(PrintingTest, SendsTheLinesToTheSpooler) {
    makeSpooler("cat > '" + (dir_ / "out").string() + "'");
    const std::vector<std::string> lines = {"MOV AX,1", "", "\tRET ; done"};
    EXPECT_EQ(print(lines, {0, 2}), PrintStatus::Printed);
    EXPECT_EQ(printed(), "MOV AX,1\n\n\tRET ; done\n");
    // The script's '>' empties the file first, so just the second printing is read back.
    EXPECT_EQ(print(lines, {1, 2}), PrintStatus::Printed);
    EXPECT_EQ(printed(), "\n\tRET ; done\n");
}

TEST_F(PrintingTest, NoSpoolerDoesNothing) {
    EXPECT_EQ(print({"x"}, {0, 0}), PrintStatus::NotStarted);
    // Present but not executable.
    std::ofstream(dir_ / "lpr") << "#!/bin/sh\n";
    EXPECT_EQ(print({"x"}, {0, 0}), PrintStatus::NotStarted);
}

TEST_F(PrintingTest, FailingSpoolerIsAWriteError) {
    // The exit status alone must turn the result into an error.
    makeSpooler("exit 1");
    EXPECT_EQ(print({"x"}, {0, 0}), PrintStatus::WriteError);
    // A spooler that stops reading: the writes fail and the program goes on.
    makeSpooler("exec 0<&-; sleep 0.2; exit 0");
    // 20000 lines of 101 bytes are about 2 MB, far more than a pipe holds, so the writes must meet
    // the closed end. The script exits with 0, which leaves the failed writes as the sole sign of
    // trouble.
    const std::vector<std::string> big(20000, std::string(100, 'x'));
    EXPECT_EQ(print(big, {0, 19999}), PrintStatus::WriteError);
}

TEST(PrintRange, WholeFileUnlessTheBlockSpansLines) {
    EXPECT_EQ(printRange(false, 3, 7, 10).first, 0);
    EXPECT_EQ(printRange(false, 3, 7, 10).last, 9);
    EXPECT_EQ(printRange(true, 4, 4, 10).last, 9);  // a block within one line
    EXPECT_EQ(printRange(true, 3, 7, 10).first, 3);
    EXPECT_EQ(printRange(true, 3, 7, 10).last, 7);
}

}  // namespace
}  // namespace asmtools
