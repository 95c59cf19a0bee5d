// Configuration files of any content: the reader stays inside the image,
// takes all or nothing, and whatever it takes is written back and read again
// unchanged. The exit update only patches sound images. The extension
// trailer's reader gets the same bytes on their own: what it takes comes
// back unchanged too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/settings/config_file.h"
#include "app/settings/config_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const app::IdeSettings base = app::defaultSettings();
    const app::ConfigDecodeResult r = app::decodeConfig(file, base);
    if (r.error != app::ConfigError::None) {
        if (!(r.settings == base)) std::abort();
    } else {
        const app::ConfigEncodeResult enc = app::encodeConfig(r.settings);
        if (!enc.leftOut.empty() || enc.bytes.size() <= app::kConfigFileSize) std::abort();
        const app::ConfigDecodeResult again = app::decodeConfig(enc.bytes, base);
        if (again.error != app::ConfigError::None || !(again.settings == r.settings)) std::abort();
    }
    app::IdeSettings fromTrailer = base;
    if (app::decodeConfigTrailer(file, fromTrailer) == app::TrailerStatus::Taken) {
        std::vector<std::uint8_t> trailer;
        std::vector<std::string> leftOut;
        app::encodeConfigTrailer(fromTrailer, trailer, leftOut);
        app::IdeSettings again = base;
        if (!leftOut.empty() || app::decodeConfigTrailer(trailer, again) != app::TrailerStatus::Taken ||
            !(again == fromTrailer))
            std::abort();
    }
    std::vector<std::uint8_t> image(file.begin(), file.end());
    std::vector<std::string> leftOut;
    app::IdeSettings exiting = base;
    exiting.preferences.flags = app::prefAutosaveRecentFiles | app::prefSaveMarksAtExit;
    const bool patched = app::patchConfigForExit(image, exiting, leftOut);
    if (patched != (r.error == app::ConfigError::None) || image.size() != size) std::abort();
    if (!patched && !std::equal(image.begin(), image.end(), file.begin())) std::abort();
    return 0;
}
