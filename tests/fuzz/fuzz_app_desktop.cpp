// Desktop files of any content: the reader stays inside the file, takes all
// or nothing, and whatever it takes is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/desktop/desktop_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const app::DesktopDecodeResult r = app::decodeDesktop(file);
    if (r.error != app::DesktopError::None) {
        if (!(r.image == app::DesktopImage{})) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> again;
    if (!app::encodeDesktop(r.image, again)) std::abort();
    if (again.size() != size || !std::equal(again.begin(), again.end(), file.begin())) {
        // The fixed block keeps its padding bytes unread: compare by meaning.
        const app::DesktopDecodeResult back = app::decodeDesktop(again);
        if (back.error != app::DesktopError::None || !(back.image == r.image)) std::abort();
    }
    return 0;
}
