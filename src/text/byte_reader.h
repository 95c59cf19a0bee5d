// Reads the fields of Zarn's fixed-layout files (little-endian numbers,
// length-prefixed strings) with every length checked against the bytes
// left. The first short or oversize field marks the reader as failed, and
// every later read gives an empty value, so a codec checks ok() once at the
// end instead of after each field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace text {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t pos = 0) : bytes_(bytes), pos_(pos) {}

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    void fail() { ok_ = false; }

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return bytes_[pos_++];
    }
    std::uint16_t u16() {
        if (!need(2)) return 0;
        const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::int32_t i32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    // A length byte and a field of `capacity` characters; a length beyond
    // the field fails the read.
    std::string field(std::size_t capacity) {
        if (!need(capacity + 1)) return {};
        const std::size_t len = bytes_[pos_];
        if (len > capacity) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_ + 1), len);
        pos_ += capacity + 1;
        return s;
    }
    // A 16-bit length and that many characters, at most `max`.
    std::string text(std::size_t max) {
        const std::size_t len = u16();
        if (!ok_ || len > max || !need(len)) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
        pos_ += len;
        return s;
    }
    std::span<const std::uint8_t> raw(std::size_t n) {
        if (!need(n)) return {};
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    bool need(std::size_t n) {
        if (!ok_ || pos_ > bytes_.size() || bytes_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace text
