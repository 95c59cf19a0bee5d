#include <gtest/gtest.h>

#include "toolchain/tool_settings_codec.h"

namespace toolchain {
namespace {

TEST(ToolSettingsCodec, RoundTripAndLayout) {
    ToolUserSettings s;
    s.ToolPath = "/usr/bin/nasm";
    s.Defines = "-DX";
    s.ExternalObjects = "lib.o";
    s.LibraryFiles = "-lc";
    s.OptionBits = 0x8001;
    s.RadioChoice = {1, 2, 3, 4, 5, 0x0102};
    for (ToolKind kind : {ToolKind::Assembler, ToolKind::Linker}) {
        EncodedToolSettings e = encodeToolSettings(kind, s);
        EXPECT_TRUE(e.complete);
        EXPECT_EQ(e.bytes[0], 13);
        EXPECT_EQ(e.bytes[244], 0x01);
        EXPECT_EQ(e.bytes[245], 0x80);
        EXPECT_EQ(e.bytes[256], 0x02);
        EXPECT_EQ(e.bytes[257], 0x01);
        ToolUserSettings back = decodeToolSettings(kind, e.bytes);
        if (kind == ToolKind::Assembler) {
            s.ExternalObjects.clear();  // an assembler's record has no such fields
            s.LibraryFiles.clear();
        }
        EXPECT_EQ(back, s);
    }
    EXPECT_EQ(encodeToolSettings(ToolKind::Assembler, s).bytes[82], 3) << "Defines after an 82-byte path";
    EXPECT_EQ(encodeToolSettings(ToolKind::Linker, s).bytes[41], 3) << "Defines after a 41-byte path";
}

TEST(ToolSettingsCodec, LongNamesAreNeverCut) {
    ToolUserSettings s;
    s.ToolPath = "/" + std::string(50, 'p');  // fits an assembler, not a linker
    EXPECT_TRUE(encodeToolSettings(ToolKind::Assembler, s).complete);
    EncodedToolSettings e = encodeToolSettings(ToolKind::Linker, s);
    EXPECT_FALSE(e.complete);
    EXPECT_EQ(decodeToolSettings(ToolKind::Linker, e.bytes).ToolPath, "");

    ToolSettingsRecord bad{};
    bad[0] = 255;  // length byte beyond the field
    EXPECT_EQ(decodeToolSettings(ToolKind::Assembler, bad).ToolPath.size(), 81u);
}

}  // namespace
}  // namespace toolchain
