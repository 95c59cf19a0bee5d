// The quantities of the editor kept apart by type: a byte offset within a
// line, a display column (tabs expanded, wide characters two columns), a line
// index, and a text position of column and line. Mixing them does not compile.
#pragma once
#include <compare>
#include <cstdint>

namespace editor {

template <class Tag>
class Quantity {
public:
    constexpr Quantity() = default;
    constexpr explicit Quantity(std::int32_t v) : v_(v) {}
    constexpr std::int32_t value() const { return v_; }

    friend constexpr auto operator<=>(Quantity, Quantity) = default;
    friend constexpr bool operator==(Quantity, Quantity) = default;

    constexpr Quantity& operator+=(Quantity o) { v_ += o.v_; return *this; }
    constexpr Quantity& operator-=(Quantity o) { v_ -= o.v_; return *this; }
    constexpr Quantity& operator++() { ++v_; return *this; }
    constexpr Quantity& operator--() { --v_; return *this; }
    friend constexpr Quantity operator+(Quantity a, Quantity b) { return Quantity{a.v_ + b.v_}; }
    friend constexpr Quantity operator-(Quantity a, Quantity b) { return Quantity{a.v_ - b.v_}; }

private:
    std::int32_t v_ = 0;
};

struct ByteTag;
struct ColumnTag;
struct LineTag;

using ByteOffset = Quantity<ByteTag>;
using Column = Quantity<ColumnTag>;
using LineIndex = Quantity<LineTag>;

template <class Tag>
constexpr Quantity<Tag> min(Quantity<Tag> a, Quantity<Tag> b) { return b < a ? b : a; }
template <class Tag>
constexpr Quantity<Tag> max(Quantity<Tag> a, Quantity<Tag> b) { return a < b ? b : a; }

// A place in the text: display column and line, both counted from 0. Ordered
// in reading order (line first).
struct TextPos {
    Column col;
    LineIndex line;

    friend constexpr bool operator==(TextPos, TextPos) = default;
    friend constexpr std::strong_ordering operator<=>(TextPos a, TextPos b) {
        if (auto c = a.line <=> b.line; c != 0) return c;
        return a.col <=> b.col;
    }
};

namespace literals {
constexpr ByteOffset operator""_b(unsigned long long v) { return ByteOffset{static_cast<std::int32_t>(v)}; }
constexpr Column operator""_col(unsigned long long v) { return Column{static_cast<std::int32_t>(v)}; }
constexpr LineIndex operator""_ln(unsigned long long v) { return LineIndex{static_cast<std::int32_t>(v)}; }
}  // namespace literals

// Limits of one text.
inline constexpr int kMaxLineBytes = 1000;
inline constexpr Column kMaxColumns{1000};
inline constexpr LineIndex kMaxLines{65000};

}  // namespace editor
