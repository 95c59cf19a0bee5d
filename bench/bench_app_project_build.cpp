// Build all of a project of real NASM files next to make -j with the same
// commands, in one run. The project's steps are those Zarn runs (the
// shipped nasm definition, each item's command line as the project build
// makes it), on a headless screen; make gets a Makefile of the very same
// command lines. Runs alternate, and the medians are printed.
//
//   bench_app_project_build DAV1D_SOURCE_DIR [FILES=40] [RUNS=5] [JOBS=cores]
//
// DAV1D_SOURCE_DIR is an unpacked dav1d source (src/x86/*.asm), e.g. from
// /work/shared/tools/realcode/get.sh /tmp/realcode dav1d.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/project/project_build.h"
#include "term/headless_terminal.h"
#include "toolchain/tool_build_actions.h"
#include "toolchain/tool_files.h"
#include "tv/program.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct NoHost : toolchain::BuildStepHost {
    void jumpToMessage(const toolchain::JumpTarget&) override {}
    void programEnded(int) override {}
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void removeObjects(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".o") fs::remove(e.path());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " DAV1D_SOURCE_DIR [FILES=40] [RUNS=5] [JOBS=cores]\n";
        return 2;
    }
    const fs::path dav1d = argv[1];
    const std::size_t files = argc > 2 ? std::stoul(argv[2]) : 40;
    const int runs = argc > 3 ? std::stoi(argv[3]) : 5;
    const int jobs = argc > 4 ? std::stoi(argv[4]) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // A tree of its own: src/x86 with the sources, src/ext/x86 with the
    // macro layer, src/config.asm with the defines meson would write.
    const fs::path root = fs::temp_directory_path() / ("zarn-bench-project-" + std::to_string(::getpid()));
    fs::create_directories(root / "src" / "x86");
    fs::create_directories(root / "src" / "ext");
    fs::copy(dav1d / "src" / "ext" / "x86", root / "src" / "ext" / "x86", fs::copy_options::recursive);
    std::ofstream(root / "src" / "config.asm") << "%define ARCH_X86_32 0\n%define ARCH_X86_64 1\n%define PIC 1\n"
                                                  "%define STACK_ALIGNMENT 16\n%define HAVE_AVX512ICL 1\n"
                                                  "%define private_prefix dav1d\n%define FORCE_VEX_ENCODING 0\n";
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(dav1d / "src" / "x86")) {
        if (e.path().extension() == ".asm") fs::copy_file(e.path(), root / "src" / "x86" / e.path().filename());
        // filmgrain_common.asm is included by others, not assembled alone.
        if (e.path().extension() == ".asm" && e.path().stem().string().find("_common") == std::string::npos)
            sources.push_back(e.path());
    }
    std::sort(sources.begin(), sources.end());
    if (sources.size() < files) {
        std::cerr << "only " << sources.size() << " .asm files in " << (dav1d / "src" / "x86") << "\n";
        return 1;
    }
    sources.resize(files);

    app::ProjectBuildContext ctx;
    ctx.projectDir = (root / "").string();
    ctx.projectName = "bench";
    ctx.assemblerPath = toolchain::searchPath("nasm", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
    ctx.jobs = jobs;
    std::vector<app::ProjectItem> items;
    for (const fs::path& s : sources) {
        app::ProjectItem item;
        item.fileName = "src/x86/" + s.filename().string();
        item.localOptions = "-I../";  // the tool runs in the source's directory
        items.push_back(item);
    }

    toolchain::ToolTables tools;
    toolchain::readAllTools(fs::path(ZARN_SOURCE_DIR) / "data", tools);
    term::HeadlessTerminal terminal({80, 25});
    tv::Program program(terminal);
    program.init();
    program.setStopWhenIdle(true);
    toolchain::BuildSettings settings;
    toolchain::ErrorWindowState errors;
    NoHost host;
    fs::create_directories(root / "tmp");
    toolchain::ToolBuildActions actions(program, tools, settings, errors,
                                        {root / "tmp", std::getenv("PATH") ? std::getenv("PATH") : "", {}}, host);
    std::vector<toolchain::AssembleRequest> requests;
    for (std::size_t i = 0; i < items.size(); ++i) requests.push_back(app::projectAssembleRequest(ctx, items, i));

    // The Makefile: one rule per item with the command the project step runs,
    // in the directory the step runs in.
    {
        std::ofstream mk(root / "Makefile");
        mk << "all:";
        for (const auto& r : requests) mk << " " << toolchain::objectFileFor(r.source, *r.objectDir);
        mk << "\n";
        for (const auto& r : requests) {
            mk << toolchain::objectFileFor(r.source, *r.objectDir) << ":\n\tcd " << toolchain::directoryOf(r.source)
               << " && " << actions.stepText(r) << "\n";
        }
    }
    const std::string make = "make -s -j" + std::to_string(jobs) + " -C " + root.string() + " > /dev/null 2>&1";
    std::cout << "Build all of " << files << " dav1d files, " << jobs << " jobs; first command:\n  "
              << actions.stepText(requests.front()) << "\n";

    std::vector<double> zarn, makeJ, ratios;
    for (int run = 0; run < runs; ++run) {
        removeObjects(root / "src" / "x86");
        auto t0 = Clock::now();
        const auto results = actions.assembleAll(requests, jobs);
        const double z = std::chrono::duration<double>(Clock::now() - t0).count();
        for (std::size_t i = 0; i < results.size(); ++i)
            if (!results[i] || results[i]->outcome.failed) {
                std::cerr << "step failed: " << requests[i].source << "\n";
                return 1;
            }
        removeObjects(root / "src" / "x86");
        t0 = Clock::now();
        if (std::system(make.c_str()) != 0) {
            std::cerr << "make failed\n";
            return 1;
        }
        const double m = std::chrono::duration<double>(Clock::now() - t0).count();
        zarn.push_back(z);
        makeJ.push_back(m);
        ratios.push_back(z / m);
        std::printf("run %d: Zarn Build all %.2f s, make -j%d %.2f s, ratio %.2f\n", run + 1, z, jobs, m, z / m);
    }
    const double zm = median(zarn), mm = median(makeJ);
    // On a shared machine the load changes between runs; each run's pair
    // ran back to back, so the median of the pairs' ratios is the figure.
    std::printf("median: Zarn Build all %.2f s, make -j%d %.2f s; median ratio of the pairs %.2f\n", zm, jobs, mm,
                median(ratios));
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
