// The memory a file's bytes are read into, which unedited lines borrow for
// as long as the text holds them. Large buffers are mapped on 2 MiB
// boundaries and asked for transparent huge pages, so that reading a 64 MB
// file takes a few dozen page faults instead of sixteen thousand.
#pragma once
#include <cstddef>
#include <memory>

namespace editor {

// Frees a buffer the way allocateTextBuffer made it.
class TextBufferDeleter {
public:
    TextBufferDeleter() = default;
    explicit TextBufferDeleter(std::size_t mappedBytes) : mappedBytes_(mappedBytes) {}
    void operator()(char* p) const;

private:
    std::size_t mappedBytes_ = 0;  // 0: from new[]
};

using TextBuffer = std::unique_ptr<char[], TextBufferDeleter>;

// A buffer of at least n bytes (n may be 0); null when memory is short.
TextBuffer allocateTextBuffer(std::size_t n);

}  // namespace editor
