// The About box: product name and version, run modally and disposed of.
#pragma once
#include <memory>

#include "tv/dialog.h"

namespace app {

constexpr const char* kAboutVersionText = "Zarn v1.3 beta 1.1";

std::unique_ptr<tv::Dialog> makeAboutBox();

}  // namespace app
