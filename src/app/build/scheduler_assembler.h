// How the modern scheduler runs the selected assembler on a source: the
// assembler that builds it, its program, the options the user ticked that
// change what is assembled, the build's include directories and Zarn's
// private temporary directory.
#pragma once
#include <string>

#include "app/program_records.h"
#include "asmtools/mca_assembly.h"

namespace app {

// Style None when no assembler of a known kind (nasm, yasm, GNU as) builds
// `source`, or there is no temporary directory.
asmtools::McaAssembler schedulerAssembler(const ProgramRecords& records, const std::string& source);

}  // namespace app
