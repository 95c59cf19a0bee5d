// The About box: product name and version, run modally and disposed of.
#pragma once
#include <memory>

#include "tv/dialog.h"

namespace app {

// The version, defined once by the build (CMakeLists.txt, ZARN_VERSION).
constexpr const char* kAboutVersionText = "Zarn v" ZARN_VERSION;

std::unique_ptr<tv::Dialog> makeAboutBox();

}  // namespace app
