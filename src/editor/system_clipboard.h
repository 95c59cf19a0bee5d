// The system clipboard's outside programs: wl-copy on Wayland, xclip or xsel
// on X. Nothing here waits for them.
#pragma once
#include <string>

namespace editor {

// The first of wl-copy, xclip, xsel that fits the display and is on PATH
// (empty when none): the program and its arguments.
std::string systemCopyProgram();
// Hands the text to that program in a detached process; returns at once.
void copyWithOutsideProgram(const std::string& text);

}  // namespace editor
