// The settings record that ZARN.CFG keeps, block by block, with the defaults
// in force before any configuration file is read. One explicit object built
// in main (or by a test) and handed to whoever needs it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolchain/tool_definition.h"
#include "term/input_event.h"
#include "ui/recent_files.h"
#include "ui/user_tools.h"

namespace app {

// --- Colours --------------------------------------------------------------

constexpr std::size_t kPaletteSize = 101;  // entries 1..101 at indices 0..100
using Palette = std::array<std::uint8_t, kPaletteSize>;

// "Bor~l~. default": the standard palette, also the start without ZARN.CFG.
const Palette& standardPalette();
// "~D~efault": the program palette (entries 1, 2, 5 and 7 differ).
const Palette& programPalette();

// --- Directories ----------------------------------------------------------

constexpr std::size_t kDirectoryMax = 80;

struct DirectoriesBlock {
    std::string objectDir;
    std::string executablesDir;
    std::string tempDir;
    std::string sourceDir;
    bool operator==(const DirectoriesBlock&) const = default;
};

// --- Tool user settings (per tool slot and kind) --------------------------

constexpr std::size_t kToolSlots = toolchain::kToolSlots;

// What the user sets for one tool in its options dialog (the tools layer's
// record; its stored layout is toolchain/tool_settings_codec.h).
using ToolUserSettings = toolchain::ToolUserSettings;

// Slot t holds the settings of assembler t, linker t and compiler t.
struct ToolSlotSettings {
    ToolUserSettings assembler;
    ToolUserSettings linker;
    ToolUserSettings compiler;
    bool operator==(const ToolSlotSettings&) const = default;
};

// --- Preferences ----------------------------------------------------------

enum PreferenceFlag : std::uint16_t {
    prefDeleteObjAtExit = 1 << 0,      // "~D~elete OBJ-files at exit"
    prefDeleteExeAtExit = 1 << 1,      // "D~e~lete EXE-files at exit"
    prefReturnToLastDir = 1 << 2,      // "~R~eturn to last dir"
    prefPromptBeforeExit = 1 << 3,     // "~P~rompt before program exit"
    prefShowToolOutput = 1 << 4,       // "Show asm/link/compiler ~o~utput"
    prefAutosaveRecentFiles = 1 << 5,  // "A~u~tosave recent files"
    prefAutosaveDesktop = 1 << 6,      // "~A~utosave desktop"
    prefClearMarksAtExit = 1 << 7,     // "~C~lear all marks at exit"
    prefSaveMarksAtExit = 1 << 8,      // "~S~ave marks at exit"
};

constexpr std::size_t kOpenMaskMax = 40;

struct PreferencesBlock {
    std::uint16_t screenSize = 0;      // 0..6
    std::string openMask = "*.ASM";    // default File|Open mask
    std::uint16_t flags = 0;           // PreferenceFlag bits
    bool operator==(const PreferencesBlock&) const = default;
};

// --- Editor ---------------------------------------------------------------

enum EditorFlag : std::uint16_t {
    edSyntaxHighlighting = 1 << 0,   // "~S~yntax highlighting"
    edAutosaveBeforeAsm = 1 << 1,    // "~A~utosave before assembling"
    edKeypressAtAsmWindow = 1 << 2,  // "Key~p~ress at asm/link window"
    edSwallowKeyAtAsmWindow = 1 << 3,  // "S~w~allow key at asm/link window"
    edChangeToFileDir = 1 << 4,      // "~C~hange to filedir at loading"
    edCreateBackups = 1 << 5,        // "Create backup ~f~iles"
    edDosIdle = 1 << 6,              // "~D~OS Idle Int 28h in idle proc"
    edUseTabChars = 1 << 7,          // "~U~se tab characters"
    edCursorLineIndicator = 1 << 8,  // "Cursor li~n~e indicator"
};

struct EditorBlock {
    std::uint16_t asmTabMode = 0;         // "Fixed", "Smart", "Variable"
    std::string asmTabSize = "8";         // up to 3
    std::string asmTabText;               // up to 40
    std::uint16_t cTabMode = 0;
    std::string cTabSize = "4";           // up to 3
    std::string cTabText;                 // up to 40
    std::string cursorInsertSize = "1";   // up to 2
    std::string cursorOverwriteSize = "7";  // up to 2
    std::string backgroundChar = "\xB0";  // up to 2; the byte 0xB0 (light shade)
    std::string commentDelimiter = ";";   // up to 1
    std::string asmHighlightExtensions = "*.ASM;*.INC;*.ASH;*.S;*.NASM";  // up to 40
    std::string cHighlightExtensions = "*.C;*.CPP;*.H";        // up to 40
    std::uint16_t flags = edSyntaxHighlighting;
    bool operator==(const EditorBlock&) const = default;
};

// --- Heuristic scan -------------------------------------------------------

enum HeuristicScanFlag : std::uint16_t {
    scanMissingRet = 1 << 0,  // "Missing 'ret's in procedures"
};

// --- Bookmarks and key macros ---------------------------------------------

constexpr std::size_t kWindowNumbers = 15;
constexpr std::size_t kBookmarksPerWindow = 9;
constexpr std::uint16_t kNoBookmark = 65000;

struct BookmarkTables {
    std::array<std::array<std::uint16_t, kBookmarksPerWindow>, kWindowNumbers> marks;
    std::array<std::uint16_t, kWindowNumbers> extra{};  // 0 when cleared
    BookmarkTables() {
        for (auto& w : marks) w.fill(kNoBookmark);
    }
    bool operator==(const BookmarkTables&) const = default;
};

constexpr std::size_t kMaxKeyMacros = 20;
constexpr std::size_t kKeysPerMacro = 10;

struct KeyMacro {
    term::KeyCode trigger{0};
    std::array<term::KeyCode, kKeysPerMacro> keys{};
    std::uint8_t count = 0;  // key codes in use
    bool operator==(const KeyMacro&) const = default;
};

// --- Not kept in the file -------------------------------------------------

struct MouseSettings {
    int doubleClickInterval = 8;  // clock ticks, 1..20
    bool reverseButtons = false;
    bool operator==(const MouseSettings&) const = default;
};

// --- Kept after the fixed layout (see app/config_trailer.h) ----------------

constexpr std::uint16_t kUndoLimitMinMiB = 1;
constexpr std::uint16_t kUndoLimitMaxMiB = 1024;
constexpr std::uint16_t kUndoLimitDefaultMiB = 64;
constexpr std::size_t kIncludePathsMax = 161;  // the tool dialogs' "Include paths (;)" field
constexpr std::size_t kProcessorNameMax = 64;

// The Preferences dialog's settings that its block (which the desktop file
// shares) has no room for.
constexpr std::uint16_t kLivePauseMinMs = 100, kLivePauseMaxMs = 10000, kLivePauseDefaultMs = 400;
constexpr std::uint16_t kLiveMaxMinKiB = 1, kLiveMaxMaxKiB = 65535, kLiveMaxDefaultKiB = 4096;

struct EditingPreferences {
    bool systemClipboard = true;  // copy and cut reach the system clipboard, paste reads it
    std::uint16_t undoLimitMiB = kUndoLimitDefaultMiB;  // undo memory of each text
    // The live check: the tool run on the text when typing pauses.
    bool liveChecks = true;
    std::uint16_t livePauseMs = kLivePauseDefaultMs;
    std::uint16_t liveMaxKiB = kLiveMaxDefaultKiB;  // larger texts are not checked live
    bool autosaveOptions = true;  // "Auto~s~ave options": the settings are saved at quit
    bool operator==(const EditingPreferences&) const = default;
};

// --- The record -----------------------------------------------------------

constexpr std::size_t kRunParametersMax = 80;
constexpr std::size_t kLastDirectoryMax = 80;

struct IdeSettings {
    Palette palette = standardPalette();
    DirectoriesBlock directories;
    std::string runParameters;
    std::uint16_t selectedAssembler = 0;  // 0-based
    std::uint16_t selectedLinker = 0;
    std::uint16_t selectedCompiler = 0;
    std::array<ToolSlotSettings, kToolSlots> toolSettings{};
    PreferencesBlock preferences;
    EditorBlock editor;
    std::vector<ui::UserTool> userTools = ui::defaultUserTools();  // 1..5, never empty
    std::uint16_t heuristicScan = scanMissingRet;
    BookmarkTables bookmarks;
    std::vector<KeyMacro> keyMacros;  // up to 20
    ui::RecentFileList recentFiles;
    std::string lastDirectory;
    // After the fixed layout; the tools' include paths are in toolSettings.
    EditingPreferences editing;
    std::string schedulerProcessor;  // llvm-mca's processor; empty: the dual-pipe scheduler
    MouseSettings mouse;  // the event system's settings, not in ZARN.CFG
    bool operator==(const IdeSettings&) const = default;
};

// The record before any configuration file is read. The screen size is 1
// when the start-up text mode uses the 8x8 font, else 0.
IdeSettings defaultSettings(bool startedWith8x8Font = false);

}  // namespace app
