/*
 * Checks the text that says why a terminal type cannot be used; an empty text means the type is
 * accepted. One test passes the type name and two flags in directly, the other sets TERM and lets
 * the lookup use the terminal database.
 */
#include "term/terminal_type.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TerminalType, RefusedTypesNameTerm) {
    EXPECT_EQ(terminalTypeProblem("xterm-256color", true, true), "");
    for (const std::string& problem : {terminalTypeProblem("dumb", true, false),
                                       terminalTypeProblem("vt999x", false, false)}) {
        EXPECT_NE(problem.find("TERM="), std::string::npos) << problem;
        EXPECT_NE(problem.find("Zarn cannot start"), std::string::npos) << problem;
    }
    EXPECT_NE(terminalTypeProblem("dumb", true, false).find("TERM=dumb"), std::string::npos);
    EXPECT_NE(terminalTypeProblem(nullptr, false, false).find("TERM is not set"), std::string::npos);
}

// The real terminal database: dumb has no cursor addressing, xterm has.
TEST(TerminalType, DumbIsRefusedByTheDatabase) {
    const char* before = std::getenv("TERM");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("TERM", "dumb", 1);
    EXPECT_NE(currentTerminalTypeProblem(-1).find("TERM=dumb"), std::string::npos);
    setenv("TERM", "xterm", 1);
    EXPECT_EQ(currentTerminalTypeProblem(-1), "");
    // Puts TERM back, or removes it if it was unset, for tests that run later in this process.
    if (before) setenv("TERM", saved.c_str(), 1);
    else unsetenv("TERM");
}

}  // namespace
}  // namespace term
