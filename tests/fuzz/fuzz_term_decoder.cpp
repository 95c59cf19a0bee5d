// Feeds arbitrary bytes to the input decoder in chunks at rising times, with
// expiries in between: it must neither crash nor hold unbounded input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "term/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    term::InputDecoder decoder;
    decoder.addSequence("\x1B[[A", term::KeyCode{0x3B00}, 0);
    decoder.addSequence("\x1B[1;5Z", term::KeyCode{0x9400}, 2);
    std::int64_t now = 0;
    std::size_t i = 0;
    while (i < size) {
        // Each chunk: one control byte (length and time step), then the bytes.
        const std::uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>(control & 0x1F, size - i);
        now += (control >> 5) * 15;
        for (const auto& e : decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), length), now)) {
            if (e.kind == term::InputKind::Mouse && (e.mouse.x < 0 || e.mouse.y < 0)) std::abort();
        }
        i += length;
        if (control & 0x80) decoder.expire(now);
        if (decoder.pendingBytes() > term::InputDecoder::kMaxPasteChunk + term::InputDecoder::kMaxSequence)
            std::abort();
        const int wait = decoder.nextTimeoutMs(now);
        if (wait < -1) std::abort();
    }
    // Given time, everything settles.
    now += 10000;
    decoder.expire(now);
    decoder.setAutoRepeat(false);
    decoder.expire(now + 10000);
    if (decoder.nextTimeoutMs(now + 10000) != -1 || decoder.pendingBytes() != 0) std::abort();
    return 0;
}
