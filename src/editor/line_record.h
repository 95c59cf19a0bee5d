// One line of text: its bytes without terminator. A record either points
// into a read buffer that its text storage keeps alive (lines as they came
// from the file) or owns a heap block of exactly its length (edited lines).
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace editor {

class LineRecord {
public:
    LineRecord() = default;
    ~LineRecord() { release(); }
    LineRecord(LineRecord&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), len_(std::exchange(o.len_, 0)),
          owned_(std::exchange(o.owned_, false)) {}
    LineRecord& operator=(LineRecord&& o) noexcept {
        if (this != &o) {
            release();
            data_ = std::exchange(o.data_, nullptr);
            len_ = std::exchange(o.len_, 0);
            owned_ = std::exchange(o.owned_, false);
        }
        return *this;
    }
    LineRecord(const LineRecord&) = delete;
    LineRecord& operator=(const LineRecord&) = delete;

    // A record that borrows bytes from a buffer that outlives it.
    struct Borrow {};
    LineRecord(Borrow, const char* p, std::uint32_t n) : data_(n ? const_cast<char*>(p) : nullptr), len_(n) {}
    static LineRecord borrowed(const char* p, std::uint32_t n) { return LineRecord(Borrow{}, p, n); }

    // Gives the record a block of its own holding these bytes (null for an
    // empty text). False when the heap refuses; the record is then unchanged.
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

    std::string_view text() const { return {data_, len_}; }
    std::uint32_t length() const { return len_; }
    bool ownsText() const { return owned_; }

private:
    void release() {
        if (owned_) delete[] data_;
        data_ = nullptr;
        len_ = 0;
        owned_ = false;
    }

    char* data_ = nullptr;
    std::uint32_t len_ = 0;
    bool owned_ = false;
};

}  // namespace editor
