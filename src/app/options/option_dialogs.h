// The option dialogs of Options|Environment and their neighbours:
// Directories, Editor options, Preferences, Heuristic scan options, Mouse
// options, the run Parameters box and the Window List. Each make* function
// builds the dialog on one block of the settings (bounds relative to the
// desktop) and its data() reads the block back; the run* functions show it
// modally and store the block on OK.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/ide_settings.h"
#include "tv/dialog.h"

namespace tv {
class CheckBoxes;
class InputLine;
class ListBox;
class Program;
class RadioButtons;
class ScrollBar;
}  // namespace tv

namespace app {

// --- Directories ----------------------------------------------------------

constexpr int kDirectoriesWidth = 62, kDirectoriesHeight = 14;
inline constexpr std::string_view kDirectoryNotFound = "Error. Directory not found.";

struct DirectoriesDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::InputLine* object = nullptr;
    tv::InputLine* executables = nullptr;
    tv::InputLine* temporary = nullptr;
    tv::InputLine* source = nullptr;
    DirectoriesBlock data() const;
};
DirectoriesDialog makeDirectoriesDialog(const tv::Rect& bounds, const DirectoriesBlock& block);

// Is a directory field usable? An empty one always is.
using DirectoryCheck = std::function<bool(const std::string&)>;
bool directoryUsable(const std::string& dir);
// True when the four directories (source, object, executables, temporary) are usable.
bool directoriesUsable(const DirectoriesBlock& block, const DirectoryCheck& check);

// Shows the dialog until every stored directory is usable, reporting
// "Error. Directory not found." each time one is not; Cancel keeps the
// stored block but does not leave while it holds a bad directory. True
// when the block was changed.
bool runDirectoriesDialog(tv::Program& program, DirectoriesBlock& block,
                          const DirectoryCheck& check = directoryUsable);

// --- Editor options -------------------------------------------------------

constexpr int kEditorOptionsWidth = 72, kEditorOptionsHeight = 23;

struct EditorOptionsDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::RadioButtons* asmTabMode = nullptr;
    tv::InputLine* asmTabSize = nullptr;
    tv::InputLine* asmTabText = nullptr;
    tv::RadioButtons* cTabMode = nullptr;
    tv::InputLine* cTabSize = nullptr;
    tv::InputLine* cTabText = nullptr;
    tv::InputLine* cursorInsert = nullptr;
    tv::InputLine* cursorOverwrite = nullptr;
    tv::InputLine* background = nullptr;
    tv::InputLine* comment = nullptr;
    tv::InputLine* asmExtensions = nullptr;
    tv::InputLine* cExtensions = nullptr;
    tv::CheckBoxes* flags = nullptr;
    EditorBlock data() const;
};
EditorOptionsDialog makeEditorOptionsDialog(const tv::Rect& bounds, const EditorBlock& block);

// The numbers the rest of the program works with, derived from the editor
// block. Cursor sizes are heights 0..7 in an 8-line cell; the scan line
// is the first line of the cursor shape (7 - size).
struct EditorWorkingValues {
    int asmTabSize = 8;
    int cTabSize = 4;
    int cursorInsertSize = 1;
    int cursorOverwriteSize = 7;
    int insertScanLine() const { return 7 - cursorInsertSize; }
    int overwriteScanLine() const { return 7 - cursorOverwriteSize; }
    char32_t backgroundChar = U'\u2591';
    char commentChar = ';';
};

// Puts the fallbacks into fields that are not numbers (tab sizes "8",
// cursor sizes "4" insert and "1" overwrite; sizes beyond 7 become 7) and
// returns the working values. Runs after the dialog, OK or Cancel.
EditorWorkingValues settleEditorBlock(EditorBlock& block);

// Shows the dialog; true after OK. The block is settled either way.
bool runEditorOptionsDialog(tv::Program& program, EditorBlock& block);

// --- Preferences ----------------------------------------------------------

constexpr int kPreferencesWidth = 62, kPreferencesHeight = 20;
// The status-line hints (and help topics) of the two controls below the mask.
constexpr std::uint16_t kHcSystemClipboard = 1130, kHcUndoLimit = 1131, kHcLiveChecks = 1243, kHcAutosaveOptions = 1132;
inline constexpr std::string_view kUndoLimitRefused = "The undo limit is a whole number of MiB from 1 to 1024.";

struct PreferencesDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::RadioButtons* screenSize = nullptr;
    tv::InputLine* openMask = nullptr;
    tv::CheckBoxes* systemClipboard = nullptr;
    tv::CheckBoxes* liveChecks = nullptr;
    tv::CheckBoxes* autosaveOptions = nullptr;
    tv::InputLine* undoLimit = nullptr;  // refuses OK (with kUndoLimitRefused) unless undoLimitOf takes it
    tv::CheckBoxes* flags = nullptr;
    PreferencesBlock data() const;
    // The clipboard box and the undo limit; a limit the field does not
    // hold keeps `before`'s.
    EditingPreferences editing(const EditingPreferences& before) const;
};
PreferencesDialog makePreferencesDialog(const tv::Rect& bounds, const PreferencesBlock& block,
                                        const EditingPreferences& editing = {});
// The undo limit field ("64", blanks around allowed) as MiB from 1 to 1024;
// nothing for anything else.
std::optional<std::uint16_t> undoLimitOf(const std::string& field);
// Shows the dialog; OK stores both records.
bool runPreferencesDialog(tv::Program& program, PreferencesBlock& block, EditingPreferences& editing);

// --- Heuristic scan options -----------------------------------------------

constexpr int kHeuristicScanWidth = 47, kHeuristicScanHeight = 20;

struct HeuristicScanDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::CheckBoxes* flags = nullptr;
    std::uint16_t data() const;
};
HeuristicScanDialog makeHeuristicScanDialog(const tv::Rect& bounds, std::uint16_t flags);
bool runHeuristicScanDialog(tv::Program& program, std::uint16_t& flags);

// --- Mouse options --------------------------------------------------------

constexpr int kMouseOptionsWidth = 34, kMouseOptionsHeight = 12;
constexpr int kDoubleClickMin = 1, kDoubleClickMax = 20;

// The dialog writes the interval into `live` as the scroll bar moves, so
// that the double-click tester answers with it.
struct MouseOptionsDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::ScrollBar* interval = nullptr;
    tv::CheckBoxes* reverse = nullptr;
    MouseSettings data() const;
};
MouseOptionsDialog makeMouseOptionsDialog(const tv::Rect& bounds, MouseSettings& live);
// The buttons of a mouse event with left and right exchanged.
std::uint8_t swapMouseButtons(std::uint8_t buttons);
// OK keeps the new values; Cancel puts the interval back.
bool runMouseOptionsDialog(tv::Program& program, MouseSettings& mouse);

// --- Parameters -----------------------------------------------------------

bool runParametersBox(tv::Program& program, std::string& parameters);

// --- Window List ----------------------------------------------------------

constexpr tv::CommandCode kWindowListDelete{13};

struct WindowListEntry {
    int number = 0;
    std::string name;
};

struct WindowListDialog {
    std::unique_ptr<tv::Dialog> dialog;
    tv::ListBox* list = nullptr;
};
WindowListDialog makeWindowListDialog(const tv::Rect& bounds, const std::vector<WindowListEntry>& entries);

// What the user chose: OK or Delete on the window with this number.
struct WindowListChoice {
    bool remove = false;  // "~D~elete"
    int number = 0;
};
// Nothing after Cancel or with an empty list.
std::optional<WindowListChoice> runWindowListDialog(tv::Program& program,
                                                    const std::vector<WindowListEntry>& entries);

}  // namespace app
