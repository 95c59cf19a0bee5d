// The terminal's clipboard sequence and its base64.
#include <gtest/gtest.h>

#include <string>

#include "term/osc52.h"

TEST(Osc52, Base64OfEveryTailLength) {
    EXPECT_EQ(term::base64(""), "");
    EXPECT_EQ(term::base64("f"), "Zg==");
    EXPECT_EQ(term::base64("fo"), "Zm8=");
    EXPECT_EQ(term::base64("foo"), "Zm9v");
    // The length is passed because the data ends in a zero byte, which would otherwise end the
    // string.
    EXPECT_EQ(term::base64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(Osc52, TheSequenceAndItsLimit) {
    EXPECT_EQ(term::osc52Copy("hi\n"), "\x1B]52;c;aGkK\x07");
    // One character over the limit gives nothing at all, not a shortened copy.
    EXPECT_EQ(term::osc52Copy(std::string(term::kMaxOsc52Text + 1, 'x')), "");
}
