// Project files of any content: the reader stays inside the file, refuses
// with nothing half-filled, and what it takes is written back to a file
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const app::ProjectDecodeResult r = app::decodeProject(file);
    if (r.error == app::ProjectError::Header || r.error == app::ProjectError::Size ||
        r.error == app::ProjectError::Block) {
        if (!(r.image == app::ProjectImage{})) std::abort();
        return 0;
    }
    if (r.image.items.size() > app::kProjectItemLimit) std::abort();
    std::vector<std::uint8_t> again;
    if (!app::encodeProject(r.image, again)) std::abort();
    // Unused item slots are not kept: compare by meaning.
    const app::ProjectDecodeResult back = app::decodeProject(again);
    if (back.error != app::ProjectError::None || !(back.image == r.image)) std::abort();
    return 0;
}
