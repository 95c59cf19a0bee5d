// Key name -> hot-key text shown beside a menu entry (at most 11 characters).
#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace ui {

struct KeyTextRow {
    std::string_view name;
    std::string_view text;
};

std::span<const KeyTextRow> keyTextTable();
std::optional<std::string_view> lookupKeyText(std::string_view name);

}  // namespace ui
