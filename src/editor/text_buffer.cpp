#include "editor/text_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace editor {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a plain heap block is as fast and wastes no rounding.
constexpr std::size_t kMapFrom = std::size_t{4} << 20;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

void TextBufferDeleter::operator()(char* p) const {
    if (!p) return;
    if (mappedBytes_ != 0) ::munmap(p, mappedBytes_);
    else delete[] p;
}

TextBuffer allocateTextBuffer(std::size_t n) {
    if (n < kMapFrom) return TextBuffer(new (std::nothrow) char[n ? n : 1]);
    const std::size_t size = roundUp(n, kHugePage);
    // Over-map by one huge page and cut the ends so that the block is aligned.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return TextBuffer(new (std::nothrow) char[n]);
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t tail = kHugePage - (aligned - start);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* p = reinterpret_cast<char*>(aligned);
    ::madvise(p, size, MADV_HUGEPAGE);  // a hint: without huge pages the buffer still works
    return TextBuffer(p, TextBufferDeleter(size));
}

}  // namespace editor
