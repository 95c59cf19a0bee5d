// The project build: which items make assembles, what reaches the linker,
// the errors that stop it before any step, and run after make. The steps
// are recorded by a fake; files and times are a small table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/project/project_build.h"
#include "app/project/project_controller.h"
#include "toolchain/command_template.h"

using namespace app;
using Clock = std::filesystem::file_time_type;

namespace {

// A small simulated disk and tool set for the build. A successful step enters its object in the
// file table, so a second make in the same test finds it there. The recorded lists keep growing
// over several builds until a test clears them.
struct FakeActions : toolchain::BuildActions {
    // A path that is in the table exists, even with time 0; one that is not in it does not.
    std::map<std::string, int> files;  // path -> modification time
    std::set<std::string> failing;     // sources whose step fails
    bool linkFails = false;
    std::vector<toolchain::AssembleRequest> assembled;
    std::vector<toolchain::LinkRequest> linked;
    std::vector<std::string> errors, started;
    std::map<std::string, std::vector<std::string>> includes;  // source -> files it includes
    // Changing this between two makes gives every step another command, which makes the earlier
    // objects stale.
    std::string switches;  // part of every step's command
    // It has to be later than the times of the sources, or the new objects would look older than
    // what they were made from.
    int clock = 100;       // the time of the objects the steps write

    // The build recognises a changed command by this text. It holds the source as well as the
    // switches, so the texts of two items differ.
    std::string stepText(const toolchain::AssembleRequest& r) override { return r.source + " " + switches; }
    toolchain::SourceIncludes includesOf(const std::string& source, const std::vector<std::string>&, bool) override {
        // For a source without an entry the lookup adds an empty list, so tests name just the
        // sources that include something.
        return {includes[source], true};
    }

    // All kinds of tool share this one path. It counts as installed only when a test puts it into
    // the file table.
    std::string toolProgram(toolchain::ToolKind) override { return "/usr/bin/tool"; }
    bool fileExists(const std::string& p) override { return files.count(p) > 0; }
    // A missing file gives no time at all, which is different from time 0. The seconds are added
    // to the clock's epoch, and nothing but their order matters to the tests.
    std::optional<Clock> modificationTime(const std::string& p) override {
        auto it = files.find(p);
        if (it == files.end()) return std::nullopt;
        return Clock{} + std::chrono::seconds(it->second);
    }
    void showError(const std::string& t) override { errors.push_back(t); }
    toolchain::AssembleResult assemble(const toolchain::AssembleRequest& r) override {
        assembled.push_back(r);
        toolchain::AssembleResult out;
        out.outcome.failed = failing.count(r.source) > 0;
        // The object appears beside its source, whatever directory the request names: /p/a.asm
        // gives /p/a.o at the current clock. A failing step writes nothing and leaves an older
        // object as it was.
        if (!out.outcome.failed) files[toolchain::withoutExtension(r.source) + ".o"] = clock;
        return out;
    }
    // Here true means failure. No executable is entered in the file table in either case.
    bool linkFailed(const toolchain::LinkRequest& r) override {
        linked.push_back(r);
        return linkFails;
    }
    int startProgram(const std::string& c) override {
        started.push_back(c);
        return 0;
    }
    // The sources in the order in which they were assembled, so the tests can check the order as
    // well as the choice.
    std::vector<std::string> sources() const {
        std::vector<std::string> s;
        for (const auto& r : assembled) s.push_back(r.source);
        return s;
    }
};

// Without further arguments this is a source marked for assembling, as most tests need it. Passing
// false for the flag leaves the decision to the file times.
ProjectItem item(std::string name, ProjectItemType type = ProjectItemType::Source, bool flag = true) {
    ProjectItem i;
    i.fileName = std::move(name);
    i.type = type;
    i.needsAssembling = flag;
    return i;
}

// The directory ends in a slash because names are appended to it: the target of this project is
// /p/demo.
ProjectBuildContext context() {
    ProjectBuildContext c;
    c.projectDir = "/p/";
    c.projectName = "demo";
    c.assemblerPath = "/usr/bin/nasm";
    c.linkerPath = "/usr/bin/ld";
    c.runParameters = "-x";
    return c;
}

// Both programs have to exist or the build stops before its first step. A test that assigns the
// whole file table afterwards has to list them again; inserting keeps them.
FakeActions withTools() {
    FakeActions a;
    a.files["/usr/bin/nasm"] = 0;
    a.files["/usr/bin/ld"] = 0;
    return a;
}

}  // namespace

TEST(ProjectBuild, MakeAssemblesFlaggedOrStaleSourcesAndLinksEverything) {
    FakeActions a = withTools();
    a.files = {{"/usr/bin/nasm", 0}, {"/usr/bin/ld", 0},
               {"/p/main.asm", 10}, {"/p/main.o", 20},        // flag set: assembled
               {"/p/fresh.asm", 10}, {"/p/fresh.o", 20},      // clean: left alone
               {"/p/saved.asm", 30}, {"/p/saved.o", 20},      // saved after its object
               {"/p/noobj.asm", 10},                          // object gone
               {"/p/x.o", 1}, {"/lib/libm.a", 1}};
    std::vector<ProjectItem> items = {item("main.asm"), item("fresh.asm", ProjectItemType::Source, false),
                                      item("saved.asm", ProjectItemType::Source, false),
                                      item("noobj.asm", ProjectItemType::Source, false),
                                      item("x.o", ProjectItemType::Object, false),
                                      item("/lib/libm.a", ProjectItemType::Library, false)};
    // The flags are shared by all three builds of this test, because they carry what one build
    // leaves for the next.
    toolchain::BuildFlags flags;
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    // main.asm is taken for its flag although its object is newer, saved.asm because 30 is later
    // than 20, and noobj.asm because it has no object. fresh.asm, at 10 against 20, is left out.
    EXPECT_EQ(a.sources(), (std::vector<std::string>{"/p/main.asm", "/p/saved.asm", "/p/noobj.asm"}));
    for (const auto& r : a.assembled) {
        EXPECT_TRUE(r.inProject);
        // Each request names the same main file, the first item of the project, whichever source
        // it is for.
        EXPECT_EQ(r.mainFile, "/p/main.asm");
        EXPECT_EQ(r.toolPath, "/usr/bin/nasm");
        EXPECT_EQ(r.objectDir, std::optional<std::string>("/p/"));
    }
    ASSERT_EQ(a.linked.size(), 1u);
    // The linker gets the objects in the order of the items, including that of fresh.asm, which
    // was not assembled this time. Libraries travel in a list of their own.
    EXPECT_EQ(a.linked[0].objects,
              (std::vector<std::string>{"/p/main.o", "/p/fresh.o", "/p/saved.o", "/p/noobj.o", "/p/x.o"}));
    EXPECT_EQ(a.linked[0].libraries, (std::vector<std::string>{"/lib/libm.a"}));
    EXPECT_EQ(a.linked[0].executable, "/p/demo");
    EXPECT_EQ(a.linked[0].toolPath, "/usr/bin/ld");
    // A successful make clears the flag, and the next one then goes by the file times.
    for (const auto& i : items) EXPECT_FALSE(i.needsAssembling) << i.fileName;
    EXPECT_TRUE(flags.of(projectTarget(context())).ExecutableUpToDate);

    // A second make only links.
    a.assembled.clear();
    // The three new objects have time 100 and the flags are clear, so no source is stale. The link
    // is still done.
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    EXPECT_TRUE(a.assembled.empty());
    EXPECT_EQ(a.linked.size(), 2u);
    // Build all assembles every source again.
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::BuildAll, flags, a));
    // Four of the six items are sources; the ready object and the library have nothing to
    // assemble.
    EXPECT_EQ(a.assembled.size(), 4u);
}

TEST(ProjectBuild, ItemObjectDirectoriesAndSwitchesReachTheStep) {
    FakeActions a = withTools();
    a.files["/p/src/a.asm"] = 1;
    ProjectItem i = item("src/a.asm");
    // A relative object directory is taken from the project's directory and gets its final slash
    // from the build.
    i.objectDir = "obj";
    i.localOptions = "-w+all";
    std::vector<ProjectItem> items = {i};
    toolchain::BuildFlags flags;
    projectBuild(context(), items, ProjectBuildMode::Make, flags, a);
    ASSERT_EQ(a.assembled.size(), 1u);
    EXPECT_EQ(a.assembled[0].objectDir, std::optional<std::string>("/p/obj/"));
    EXPECT_EQ(a.assembled[0].extraOptions, "-w+all");
    ASSERT_EQ(a.linked.size(), 1u);
    // The object keeps the base name alone: the source's own directory src does not appear below
    // obj.
    EXPECT_EQ(a.linked[0].objects, (std::vector<std::string>{"/p/obj/a.o"}));
}

TEST(ProjectBuild, ErrorsStopBeforeAnyStepOrAtTheFailingOne) {
    struct Case {
        const char* what;
        std::vector<ProjectItem> items;
        // These paths are taken out of a table that would otherwise let the build succeed.
        std::vector<std::string> missing;
        std::string error;
    };
    // In the last case the missing source is the second item, and still the first one must not be
    // assembled: all sources are looked for before any step starts.
    const Case cases[] = {
        {"no items", {}, {}, "No files in project!"},
        {"assembler missing", {item("a.asm")}, {"/usr/bin/nasm"}, "Assemble error -\nFile not found: /usr/bin/nasm"},
        {"linker missing", {item("a.asm")}, {"/usr/bin/ld"}, "Linker error -\nFile not found: /usr/bin/ld"},
        {"a source moved away", {item("a.asm"), item("gone.asm")}, {"/p/gone.asm"}, "File not found: /p/gone.asm"},
    };
    for (const Case& c : cases) {
        FakeActions a = withTools();
        a.files["/p/a.asm"] = 1;
        a.files["/p/gone.asm"] = 1;
        for (const auto& m : c.missing) a.files.erase(m);
        // The build changes the items it is given, so it works on a copy of the case's list.
        std::vector<ProjectItem> items = c.items;
        toolchain::BuildFlags flags;
        EXPECT_FALSE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a)) << c.what;
        // Exactly one message is expected, so a build that went on and complained again would
        // fail.
        EXPECT_EQ(a.errors, std::vector<std::string>{c.error}) << c.what;
        EXPECT_TRUE(a.assembled.empty() && a.linked.empty()) << c.what;
    }

    // A failing step stops the build: no link, the flag stays set.
    FakeActions a = withTools();
    a.files = {{"/usr/bin/nasm", 0}, {"/usr/bin/ld", 0}, {"/p/a.asm", 1}, {"/p/b.asm", 1}, {"/p/c.asm", 1}};
    a.failing = {"/p/b.asm"};
    std::vector<ProjectItem> items = {item("a.asm"), item("b.asm"), item("c.asm")};
    toolchain::BuildFlags flags;
    EXPECT_FALSE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    // The order matters here: a.asm is done, b.asm fails, and c.asm is not tried any more.
    EXPECT_EQ(a.sources(), (std::vector<std::string>{"/p/a.asm", "/p/b.asm"}));
    EXPECT_TRUE(a.linked.empty());
    // The finished item loses its flag even though the build as a whole failed, so its work does
    // not have to be repeated.
    EXPECT_FALSE(items[0].needsAssembling);
    EXPECT_TRUE(items[1].needsAssembling);
    EXPECT_TRUE(flags.of(projectTarget(context())).AssembleFailed);
}

TEST(ProjectBuild, RunStartsTheTargetOnlyAfterASuccessfulMake) {
    FakeActions a = withTools();
    a.files["/p/a.asm"] = 1;
    std::vector<ProjectItem> items = {item("a.asm")};
    toolchain::BuildFlags flags;
    projectRun(context(), items, flags, a);
    // The command is the target's path, a blank and the run parameters from the context.
    EXPECT_EQ(a.started, std::vector<std::string>{"/p/demo -x"});
    // Nothing has to be assembled in the second run, but make links each time, so a failing link
    // is enough to stop the start.
    a.linkFails = true;
    projectRun(context(), items, flags, a);
    EXPECT_EQ(a.started.size(), 1u) << "a failed link starts no old program";
}

TEST(ProjectBuild, NamesTypesAndProgramPaths) {
    // Extensions are compared without regard to case.
    EXPECT_EQ(itemTypeForName("x/a.ASM"), ProjectItemType::Source);
    EXPECT_EQ(itemTypeForName("a.o"), ProjectItemType::Object);
    EXPECT_EQ(itemTypeForName("libz.A"), ProjectItemType::Library);
    EXPECT_EQ(itemTypeForName("libz.so"), ProjectItemType::Library);
    // A name below the project's directory is stored relative to it. /pq/a.asm begins with the
    // same letters but lies outside /p/, so it keeps its full path.
    EXPECT_EQ(storedItemName("/p/", "/p/src/a.asm"), "src/a.asm");
    EXPECT_EQ(storedItemName("/p/", "/pq/a.asm"), "/pq/a.asm");
    EXPECT_TRUE(isProjectFileName("/x/DEMO.APF"));
    // Just the extension of the file itself counts, not one that appears in a directory's name.
    EXPECT_FALSE(isProjectFileName("/x.apf/demo"));
    const toolchain::ProgramPaths paths = toolchain::defaultProgramPaths();
    EXPECT_EQ(projectAssemblerPath(paths, 0), "/usr/bin/nasm");
    EXPECT_EQ(projectAssemblerPath(paths, 1), "/usr/bin/yasm");
    EXPECT_EQ(projectAssemblerPath(paths, 2), "") << "fasm keeps its own program";
    EXPECT_EQ(projectLinkerPath(paths, 0), "/usr/bin/ld");
    EXPECT_EQ(projectLinkerPath(paths, 1), "/usr/bin/gcc");
}

TEST(ProjectBuild, SourcesSavedSinceTheirAssemblyAreMarked) {
    FakeActions a = withTools();
    a.files = {{"/p/new.asm", 30}, {"/p/new.o", 20}, {"/p/old.asm", 10}, {"/p/old.o", 20}, {"/p/x.o", 1}};
    std::vector<ProjectItem> items = {item("new.asm", ProjectItemType::Source, false),
                                      item("old.asm", ProjectItemType::Source, false),
                                      item("x.o", ProjectItemType::Object, false)};
    toolchain::BuildFlags flags;
    // The result says whether an item was newly marked: new.asm was saved at 30, after its object
    // of 20. The object item is left alone, as there is nothing to assemble for it.
    EXPECT_TRUE(markStaleItems(context(), items, flags, a));
    EXPECT_TRUE(items[0].needsAssembling);
    EXPECT_FALSE(items[1].needsAssembling);
    EXPECT_FALSE(items[2].needsAssembling);
    // new.asm is still newer than its object, but it already carries the flag, so this call
    // changes nothing.
    EXPECT_FALSE(markStaleItems(context(), items, flags, a)) << "nothing new the second time";
}

TEST(ProjectBuild, AToolThatNamesItsProgramWritesTheObjectInAProject) {
    toolchain::ToolDefinition fasm;
    fasm.Parameters = "$SOURCE_ $EXEEDNAME_";
    // The three paths are the source, the directory for objects and the one for executables.
    toolchain::AsmTemplateInput in{"/p/a.asm", "/p/obj/", "/p/bin/"};
    // For a single file the macro names the program: the executables directory and the base name
    // without an extension.
    EXPECT_EQ(toolchain::expandAssemblerTemplate(fasm, in), "/p/a.asm /p/bin/a");
    in.projectStep = true;
    // As a project step the same macro has to name an object, since the linker makes the program
    // later: the objects directory and the base name with .o.
    EXPECT_EQ(toolchain::expandAssemblerTemplate(fasm, in), "/p/a.asm /p/obj/a.o");
}

// The rules of a single file's make: a changed include, a failed step and
// another command each make an item stale; the others stay as they are.
TEST(ProjectBuild, MakeRebuildsIncludersFailedItemsAndItemsWithOtherSwitches) {
    FakeActions a = withTools();
    a.files.insert({{"/p/a.asm", 10}, {"/p/b.asm", 10}, {"/p/c.asm", 10}, {"/p/defs.inc", 10}});
    // b.asm alone includes the file, so it is the one item that may be rebuilt when defs.inc
    // changes.
    a.includes["/p/b.asm"] = {"/p/defs.inc"};
    std::vector<ProjectItem> items = {item("a.asm"), item("b.asm"), item("c.asm")};
    toolchain::BuildFlags flags;
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    ASSERT_EQ(a.assembled.size(), 3u);

    a.assembled.clear();
    a.files["/p/defs.inc"] = 200;  // saved after the objects (time 100)
    // The new object of b.asm has to be later than defs.inc at 200; at the old time of 100 the
    // item would stay stale.
    a.clock = 300;
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    EXPECT_EQ(a.sources(), std::vector<std::string>{"/p/b.asm"}) << "only the includer";

    a.assembled.clear();
    a.failing = {"/p/c.asm"};
    // The objects so far date from 100 and 300, so c.asm at 310 is stale and its step is tried,
    // and fails.
    a.files["/p/c.asm"] = 310;
    EXPECT_FALSE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    a.failing.clear();
    // By the times alone, 400 against 310, c.asm now looks up to date. What makes it run again is
    // that the failure was remembered.
    a.files["/p/c.o"] = 400;  // an object left newer than the source
    a.assembled.clear();
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    EXPECT_EQ(a.sources(), std::vector<std::string>{"/p/c.asm"}) << "the failed step runs again";

    a.assembled.clear();
    a.switches = "-g";
    ASSERT_TRUE(projectBuild(context(), items, ProjectBuildMode::Make, flags, a));
    EXPECT_EQ(a.assembled.size(), 3u) << "another command builds every item again";
    // The text holds the names without directory and extension, each followed by a blank.
    EXPECT_EQ(a.linked.back().shownObjects, "a b c ") << "the link box names the items alone";
}

TEST(ProjectBuild, EachItemGoesToTheToolItsFileCallsFor) {
    FakeActions a = withTools();
    a.files.insert({{"/p/main.c", 1}, {"/p/start.s", 1}, {"/p/util.asm", 1}, {"/usr/bin/tool", 0}});
    std::vector<ProjectItem> items = {item("main.c"), item("start.s"), item("util.asm")};
    ProjectBuildContext ctx = context();
    // One entry per item, in the same order. The first two pick a tool of their own, and the empty
    // third leaves util.asm to the project's assembler.
    ctx.itemTools = {{toolchain::ToolKind::Compiler, -1, true}, {toolchain::ToolKind::Assembler, 3, false}, {}};
    toolchain::BuildFlags flags;
    ASSERT_TRUE(projectBuild(ctx, items, ProjectBuildMode::BuildAll, flags, a));
    ASSERT_EQ(a.assembled.size(), 3u);
    EXPECT_EQ(a.assembled[0].kind, toolchain::ToolKind::Compiler);
    EXPECT_EQ(a.assembled[0].toolPath, "") << "the compiler's own program, not the assembler's";
    EXPECT_EQ(a.assembled[1].kind, toolchain::ToolKind::Assembler);
    EXPECT_EQ(a.assembled[1].toolSlot, 3);
    // An item with its own tool is identified by its slot, so the path stays empty. util.asm is
    // the reverse: slot -1 and the assembler's path.
    EXPECT_EQ(a.assembled[1].toolPath, "");
    EXPECT_EQ(a.assembled[2].toolSlot, -1);
    EXPECT_EQ(a.assembled[2].toolPath, "/usr/bin/nasm");
    // Whatever tool made them, all three objects go into the same link.
    EXPECT_EQ(a.linked.at(0).objects, (std::vector<std::string>{"/p/main.o", "/p/start.o", "/p/util.o"}));
}

TEST(ProjectBuild, ALibraryProjectArchivesItsObjectsAndIsNotRun) {
    FakeActions a = withTools();
    a.files.insert({{"/p/a.asm", 1}, {"/p/b.asm", 1}, {"/lib/libm.a", 1}});
    std::vector<ProjectItem> items = {item("a.asm"), item("b.asm"), item("/lib/libm.a", ProjectItemType::Library)};
    ProjectBuildContext ctx = context();
    ctx.libraryTarget = true;
    toolchain::BuildFlags flags;
    // A library needs an archiver in place of the linker. None is chosen yet, so the build has to
    // stop although ld is there.
    EXPECT_FALSE(projectBuild(ctx, items, ProjectBuildMode::Make, flags, a)) << "no ar definition";
    EXPECT_EQ(a.errors, std::vector<std::string>{"Linker error -\nFile not found: ar"});
    ctx.archiverSlot = 2;
    // This is the path the fake reports for every tool, so the chosen archiver now counts as
    // installed.
    a.files["/usr/bin/tool"] = 0;
    ASSERT_TRUE(projectBuild(ctx, items, ProjectBuildMode::Make, flags, a));
    // A single entry also shows that the refused build above did not reach the archiver.
    ASSERT_EQ(a.linked.size(), 1u);
    // The library's name is put together from lib, the project's name and the extension .a.
    EXPECT_EQ(a.linked[0].executable, "/p/libdemo.a");
    EXPECT_EQ(a.linked[0].toolSlot, 2);
    EXPECT_EQ(a.linked[0].objects, (std::vector<std::string>{"/p/a.o", "/p/b.o"}));
    EXPECT_TRUE(a.linked[0].libraries.empty()) << "an archive takes no libraries";
    projectRun(ctx, items, flags, a);
    EXPECT_TRUE(a.started.empty()) << "a library is built, not started";
    ctx.projectName = "libq";
    // A name that already starts with lib does not get the prefix a second time.
    EXPECT_EQ(projectTarget(ctx), "/p/libq.a");

    ProjectImage image;
    // A new image stands for a program, not a library, with 0 jobs.
    EXPECT_EQ(projectOptionsOf(image), (ProjectOptions{false, 0}));
    EXPECT_TRUE(setProjectOptions(image, {true, 6}));
    EXPECT_EQ(image.options.flags, 2 | kProjectLibraryTarget);
    EXPECT_EQ(projectJobs(image), 6);
    // 256 jobs are too many. The check below shows that the other half of the request, going back
    // to a program, is not applied either.
    EXPECT_FALSE(setProjectOptions(image, {false, 256}));
    EXPECT_EQ(projectOptionsOf(image), (ProjectOptions{true, 6})) << "refused whole";
}
