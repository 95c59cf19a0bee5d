// Key name -> key code, for the key fields of the language file.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/command_codes.h"

namespace ui {

struct KeyNameRow {
    std::string_view name;
    std::uint16_t code;
};

std::span<const KeyNameRow> keyNameTable();
std::optional<KeyCode> lookupKeyName(std::string_view name);

}  // namespace ui
