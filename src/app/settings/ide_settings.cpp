#include "app/settings/ide_settings.h"

#include <algorithm>

#include "tv/program.h"

namespace app {

namespace {

// The framework's standard palette is the one source of its values.
Palette makeStandard() {
    Palette p{};
    const tv::AppPalette app = tv::defaultAppPalette();
    std::copy_n(app.begin(), std::min(app.size(), p.size()), p.begin());
    return p;
}

Palette makeProgram() {
    Palette p = standardPalette();
    p[1 - 1] = 0x15;
    p[2 - 1] = 0x71;
    p[5 - 1] = 0x1E;  // the selected menu entry in yellow, on blue to be readable
    p[7 - 1] = 0x1E;
    return p;
}

}  // namespace

const Palette& standardPalette() {
    static const Palette p = makeStandard();
    return p;
}

const Palette& programPalette() {
    static const Palette p = makeProgram();
    return p;
}

IdeSettings defaultSettings(bool startedWith8x8Font) {
    IdeSettings s;
    s.preferences.screenSize = startedWith8x8Font ? 1 : 0;
    return s;
}

}  // namespace app
