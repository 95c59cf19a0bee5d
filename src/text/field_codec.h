// The two visitors of Zarn's fixed-layout files. A layout function lists the
// fields of a record once, in file order (`template <class V, class R> void
// visitX(V& v, R& record)`); FieldReader takes them from an image, with every
// length checked (see ByteReader), and FieldWriter appends them to one. So
// the reader and the writer of a format cannot drift apart.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "text/byte_reader.h"

namespace text {

class FieldReader {
public:
    explicit FieldReader(ByteReader& r) : r_(r) {}

    void u8(std::uint8_t& v) { v = r_.u8(); }
    void u16(std::uint16_t& v) { v = r_.u16(); }
    void i32(std::int32_t& v) { v = r_.i32(); }
    // A length byte and a field of `capacity` bytes.
    void str(std::string& s, std::size_t capacity) { s = r_.field(capacity); }
    // A 16-bit length and the bytes.
    void text(std::string& s) { s = r_.text(0xFFFF); }

protected:
    ByteReader& r_;
};

class FieldWriter {
public:
    // A value longer than its field is never cut: it is stored empty and
    // named in `leftOut`.
    FieldWriter(std::vector<std::uint8_t>& out, std::vector<std::string>& leftOut) : out_(out), leftOut_(leftOut) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void str(const std::string& s, std::size_t capacity) {
        const bool fits = s.size() <= capacity;
        if (!fits) leftOut_.push_back(s);
        out_.push_back(fits ? static_cast<std::uint8_t>(s.size()) : 0);
        if (fits) out_.insert(out_.end(), s.begin(), s.end());
        out_.insert(out_.end(), capacity - (fits ? s.size() : 0), 0);
    }
    // A 16-bit length and the bytes (the caller has checked that the length
    // fits in 16 bits).
    void text(const std::string& s) {
        u16(static_cast<std::uint16_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void raw(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

protected:
    std::vector<std::uint8_t>& out_;
    std::vector<std::string>& leftOut_;
};

}  // namespace text
