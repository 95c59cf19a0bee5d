// The operation-code list (help context 50) with the x86-64 reference's
// mnemonics added: built once when the help file is read, so that keys in
// the list never wait for it.
#pragma once
#include "utils/help_file.h"

namespace utils {

// The name of the reference's own index topic, which is no mnemonic.
inline constexpr std::string_view kModernIndexName = "X64.INDEX";
// The list's later part: cells of this many columns, four to a row of 48;
// a longer name takes two cells.
inline constexpr int kModernCellWidth = 12;
inline constexpr int kModernCellsPerRow = 4;

// Rebuilds the list's part after its first empty line (the design's
// operation codes stay as they are above it): the names listed there and
// every X64.<mnemonic> topic's mnemonic, sorted, each once. A name the help
// file already lists (also as the part before "_" of a listed name, like
// MOVSD of MOVSD_SSE) is not added again; a name that the help file gives
// to one of its own topics (CMOVZ, SETNE) leads there, as the topic search
// does, the others to their X64 topic. Without such topics, or without the
// list, nothing changes.
void addModernNames(HelpFile& file);

}  // namespace utils
