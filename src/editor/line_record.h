// One line of text: its bytes without terminator, and the terminator it came
// with. A record either points into a read buffer that its text storage
// keeps alive (lines as they came from the file) or owns a heap block of
// exactly its length (edited lines).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace editor {

// The terminator a line is saved with. A line made in the editor has none
// of its own and takes the text's usual one.
enum class LineEnd : std::uint8_t { Usual, Lf, CrLf };

class LineRecord {
public:
    LineRecord() = default;
    ~LineRecord() { release(); }
    LineRecord(LineRecord&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), len_(std::exchange(o.len_, 0)),
          owned_(std::exchange(o.owned_, false)), end_(std::exchange(o.end_, LineEnd::Usual)) {}
    LineRecord& operator=(LineRecord&& o) noexcept {
        if (this != &o) {
            release();
            data_ = std::exchange(o.data_, nullptr);
            len_ = std::exchange(o.len_, 0);
            owned_ = std::exchange(o.owned_, false);
            end_ = std::exchange(o.end_, LineEnd::Usual);
        }
        return *this;
    }
    LineRecord(const LineRecord&) = delete;
    LineRecord& operator=(const LineRecord&) = delete;

    // A record that borrows bytes from a buffer that outlives it.
    struct Borrow {};
    LineRecord(Borrow, const char* p, std::uint32_t n, LineEnd end = LineEnd::Usual)
        : data_(n ? const_cast<char*>(p) : nullptr), len_(n), end_(end) {}
    static LineRecord borrowed(const char* p, std::uint32_t n) { return LineRecord(Borrow{}, p, n); }

    // Gives the record a block of its own holding these bytes (null for an
    // empty text); its terminator stays. False when the heap refuses; the
    // record is then unchanged.
    bool assign(std::string_view bytes) {
        char* block = nullptr;
        if (!bytes.empty()) {
            block = new (std::nothrow) char[bytes.size()];
            if (!block) return false;
            std::memcpy(block, bytes.data(), bytes.size());
        }
        release();
        data_ = block;
        len_ = static_cast<std::uint32_t>(bytes.size());
        owned_ = block != nullptr;
        return true;
    }

    // Removes the n records at `at` from the array [at, end): releases them
    // and moves the rest down, leaving n empty records at the end. Plain
    // field copies: a text of 65,000 lines shifts its tail at memory speed.
    static void eraseShift(LineRecord* at, LineRecord* end, std::size_t n) {
        for (LineRecord* r = at; r != at + n; ++r) r->release();
        LineRecord* to = at;
        for (const LineRecord* from = at + n; from != end; ++from, ++to) to->copyFields(*from);
        for (; to != end; ++to) to->clearFields();
    }
    // Opens a gap of n empty records at `at` in the array [at, end), whose
    // last n records are empty, by moving the others up.
    static void openGap(LineRecord* at, LineRecord* end, std::size_t n) {
        for (LineRecord* to = end; to != at + n;) {
            --to;
            to->copyFields(*(to - n));
        }
        for (LineRecord* r = at; r != at + n; ++r) r->clearFields();
    }

    std::string_view text() const { return {data_, len_}; }
    std::uint32_t length() const { return len_; }
    bool ownsText() const { return owned_; }
    LineEnd end() const { return end_; }
    void setEnd(LineEnd end) { end_ = end; }

private:
    // Field copies that leave ownership to the caller (see eraseShift).
    void copyFields(const LineRecord& o) {
        data_ = o.data_;
        len_ = o.len_;
        owned_ = o.owned_;
        end_ = o.end_;
    }
    void clearFields() {
        data_ = nullptr;
        len_ = 0;
        owned_ = false;
        end_ = LineEnd::Usual;
    }
    void release() {
        if (owned_) delete[] data_;
        data_ = nullptr;
        len_ = 0;
        owned_ = false;
    }

    char* data_ = nullptr;
    std::uint32_t len_ = 0;
    bool owned_ = false;
    LineEnd end_ = LineEnd::Usual;
};

}  // namespace editor
