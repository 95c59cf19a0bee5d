// The field visitors of the fixed-layout files, on a small record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/byte_reader.h"
#include "text/field_codec.h"

namespace {

struct Record {
    std::uint8_t a = 0;
    std::uint16_t b = 0;
    std::int32_t c = 0;
    std::string name;  // a field of 4
    std::string note;  // 16-bit length
    bool operator==(const Record&) const = default;
};

// Works for both directions: V is the writer or the reader, so one list of fields fixes the order
// and sizes for both. Changing the order here changes the byte offsets the tests below use.
template <class V, class R>
void visitRecord(V& v, R& r) {
    v.u8(r.a);
    v.u16(r.b);
    v.i32(r.c);
    // Takes five bytes whatever the name: a length byte and four characters padded with zeros.
    v.str(r.name, 4);
    v.text(r.note);
}

using Bytes = std::vector<std::uint8_t>;

// Strings too long for their field are added to leftOut, which the caller owns.
Bytes written(const Record& r, std::vector<std::string>& leftOut) {
    Bytes out;
    text::FieldWriter w(out, leftOut);
    visitRecord(w, r);
    return out;
}

TEST(FieldCodec, WritesLittleEndianFixedFieldsAndReadsThemBack) {
    const Record r{0xAB, 0x1234, -2, "ab", "xyz"};
    std::vector<std::string> leftOut;
    const Bytes b = written(r, leftOut);
    // By offset: a at 0, b at 1, c at 3 (-2 in two's complement), the name's length at 7 and its
    // characters at 8, the note's length at 12 and its text at 14.
    const Bytes want = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 2, 'a', 'b', 0, 0, 3, 0, 'x', 'y', 'z'};
    EXPECT_EQ(b, want);
    EXPECT_TRUE(leftOut.empty());
    text::ByteReader in(b);
    text::FieldReader v(in);
    Record back;
    visitRecord(v, back);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back, r);
}

TEST(FieldCodec, ALongStringIsStoredEmptyAndNamed) {
    std::vector<std::string> leftOut;
    const Bytes b = written(Record{1, 2, 3, "abcde", ""}, leftOut);
    EXPECT_EQ(leftOut, std::vector<std::string>{"abcde"});
    // The field keeps its five bytes even when stored empty, so what follows stays in place: 14
    // bytes in all.
    EXPECT_EQ(b.size(), 1u + 2 + 4 + 5 + 2);
    EXPECT_EQ(b[7], 0);  // the field's length
}

TEST(FieldCodec, ShortOrOversizeFieldsFailTheReader) {
    std::vector<std::string> leftOut;
    const Bytes good = written(Record{1, 2, 3, "ab", "xyz"}, leftOut);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes oversize = good;
    oversize[7] = 5;  // beyond the field of 4
    Bytes longText = good;
    longText[12] = 4;  // one more than is there
    // Five bytes end inside c, which covers offsets 3 to 6, and ten bytes end inside the name's
    // four characters.
    const Case cases[] = {
        {"empty", {}},
        {"cut in a number", Bytes(good.begin(), good.begin() + 5)},
        {"cut in the fixed field", Bytes(good.begin(), good.begin() + 10)},
        {"length beyond the field", oversize},
        {"text past the end", longText},
    };
    for (const Case& c : cases) {
        text::ByteReader in(c.bytes);
        text::FieldReader v(in);
        Record r;
        visitRecord(v, r);
        EXPECT_FALSE(in.ok()) << c.what;
        // The note is visited last, so it must stay empty wherever the failure came, its own text
        // included.
        EXPECT_TRUE(r.note.empty()) << c.what;  // nothing after the first failure
    }
}

}  // namespace
