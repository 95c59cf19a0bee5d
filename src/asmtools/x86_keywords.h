// Lookups in the x86-64 keyword tables (mnemonics, registers and the
// directives of today's assemblers). They back up the design's tables: the
// colouring and the source tools ask them only for words the old tables do
// not know, so the old lookups keep their speed.
#pragma once
#include <optional>
#include <string_view>

namespace asmtools {

// Words are passed upper-cased and without their delimiter.
bool isX86Mnemonic(std::string_view word);
bool isX86Register(std::string_view word);
bool isX86Directive(std::string_view word);

// A mnemonic as GNU as writes it in AT&T syntax: the plain name or the name
// with an operand-size suffix its instruction takes, "ADDL", "MOVQ", "FLDT".
bool isAttMnemonic(std::string_view word);
// The Intel mnemonic an AT&T spelling stands for ("MOVL" -> "MOV", "MOVZBL"
// -> "MOVZX", "CLTQ" -> "CDQE"); nothing for a word GNU as does not know.
std::optional<std::string_view> attBaseMnemonic(std::string_view word);

// The number forms of today's assemblers beside the design's ones: 0x1F,
// 0h1F, 0b101, 0y101, 0o17, 0q17, 0d10, $1F (nasm's hex with a leading
// digit, AT&T's immediate $1), $0x1F, and digits with "_" between them.
// Suffix forms stay as the design reads them. Words are upper-cased,
// without their delimiter.
bool isModernNumber(std::string_view word);

}  // namespace asmtools
