// The Programs record (full names of a fixed set of programs that the
// project build names) and its Options|Programs dialog.
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "tv/dialog.h"
#include "tv/input_line.h"

namespace tv {
class Program;
}

namespace toolchain {

// The record's order; the names keep the roles the project build knows.
enum class ProgramSlot : std::uint8_t { Tlink, Masm, MsLink, A86, Dlink, Debugger, Profiler, Tasm };
inline constexpr std::size_t kProgramSlots = 8;
inline constexpr int kProgramPathMax = 80;

struct ProgramPaths {
    std::array<std::string, kProgramSlots> paths;
    std::string& operator[](ProgramSlot s) { return paths[static_cast<std::size_t>(s)]; }
    const std::string& operator[](ProgramSlot s) const { return paths[static_cast<std::size_t>(s)]; }
    bool operator==(const ProgramPaths&) const = default;
};

// The Linux programs of the same roles (/usr/bin/ld for the linker, ...).
ProgramPaths defaultProgramPaths();

inline constexpr int kProgramsWidth = 72, kProgramsHeight = 20;

struct ProgramsDialog {
    std::unique_ptr<tv::Dialog> dialog;
    std::array<tv::InputLine*, kProgramSlots> lines{};  // in record order
    ProgramPaths data() const;
};

ProgramsDialog makeProgramsDialog(const tv::Rect& bounds, const ProgramPaths& paths);

// Runs the dialog centred on the desktop; OK stores the fields. True on OK.
bool runProgramsDialog(tv::Program& program, ProgramPaths& paths);

}  // namespace toolchain
