/*
 * Builds and runs the dialogs for directories, editor, preferences, heuristic scan, mouse, run
 * parameters and the window list. The usual path has two halves: a make function creates the
 * dialog, fills its controls from a settings block and returns a struct with the dialog and
 * pointers to those controls, and a run function executes it and reads the controls back after OK.
 * The pointers belong to views the dialog owns, so values must be read while that struct is alive.
 * The mouse dialog differs: it changes the caller's settings while it is open and puts them back
 * on Cancel.
 */
#include "app/options/option_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "app/settings/settings_effects.h"
#include "text/strings.h"
#include "term/cell.h"
#include "term/input_event.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/input_box.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace app {

namespace {

using tv::Rect;

// The dialog takes ownership of the line; the returned pointer is only for reading the text later
// and for linking a label to it.
tv::InputLine* addLine(tv::Dialog& d, const Rect& r, int maxLen, const std::string& text) {
    auto* line = d.add(std::make_unique<tv::InputLine>(r, maxLen));
    line->setData(text);
    return line;
}

void addLabel(tv::Dialog& d, const Rect& r, std::string text, tv::View* link) {
    d.add(std::make_unique<tv::Label>(r, std::move(text), link));
}

// `okX` is the left edge of the OK button, and Cancel follows with a gap of two columns: 26 puts
// OK at 26..36 and Cancel at 38..48. Both are two rows high, so `y + 2` has to fit inside the
// dialog.
void addOkCancel(tv::Dialog& d, int okX, int y, const char* ok = "O~k~") {
    d.add(std::make_unique<tv::Button>(Rect(okX, y, okX + 10, y + 2), ok, tv::cmOK, tv::bfDefault));
    d.add(std::make_unique<tv::Button>(Rect(okX + 12, y, okX + 22, y + 2), "Cancel", tv::cmCancel, tv::bfNormal));
}

// A number field as 0..99, or nothing when it does not start with a digit.
std::optional<int> numberOf(const std::string& text) {
    // `std::stoi` stops at the first character that is not part of the number, so "4x" gives 4. It
    // throws for text without a number, such as an empty field, and for a value too large for an
    // int; both end up as nothing, and so does a negative number.
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        return n < 0 ? std::nullopt : std::optional<int>(n);
    } catch (...) {
        return std::nullopt;
    }
}

// The 0 passed as fallback serves as the sign of a field that gave no usable size. In that case
// the text is rewritten too, so the field shown next time agrees with the size in use.
int settleTabSize(std::string& field) {
    const int n = tabSizeOf(field, 0);
    if (n != 0) return n;
    field = "8";
    return 8;
}

// Settles text and value together. With a fallback of 4, an empty field becomes "4" and returns 4,
// "9" becomes "7" and returns 7, and "3" is left alone and returns 3.
int settleCursorSize(std::string& field, int fallback) {
    const std::optional<int> n = numberOf(field);
    if (!n) {
        field = std::to_string(fallback);
        return fallback;
    }
    if (*n > 7) {
        field = "7";
        return 7;
    }
    return *n;
}

// The common run path for dialogs with a single block. `Make` must return an object with a
// `dialog` to execute and a `data()` that converts to `Block`. The block is written only after OK,
// so Cancel or a lack of memory during building leaves the caller's values as they were; both
// return false.
template <class Make, class Block>
bool runBlockDialog(tv::Program& program, int width, int height, Block& block, Make make) {
    try {
        auto d = make(tv::centredOnDesktop(program, width, height), block);
        if (program.execView(*d.dialog) != tv::cmOK) return false;
        // `data()` reads the live controls, so this has to happen before `d` goes out of scope and
        // takes the dialog with it.
        block = d.data();
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

}  // namespace

// --- Directories ----------------------------------------------------------

DirectoriesBlock DirectoriesDialog::data() const {
    // The values are matched by position, so this order has to follow the fields of
    // `DirectoriesBlock`. All four are strings, and a swapped pair would compile without a word.
    return {object->data(), executables->data(), temporary->data(), source->data()};
}

// All four lines share the length limit `kDirectoryMax`. The source directory is added last
// although it is shown in the top row, and the explicit `select` makes it the starting field.
DirectoriesDialog makeDirectoriesDialog(const Rect& bounds, const DirectoriesBlock& block) {
    DirectoriesDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Directories");
    d.dialog->options |= tv::ofCentered;
    tv::Dialog& dlg = *d.dialog;
    const int max = static_cast<int>(kDirectoryMax);
    dlg.add(std::make_unique<tv::StaticText>(Rect(3, 1, 40, 2), "Paths... (complete paths!)"));
    d.object = addLine(dlg, Rect(26, 5, 58, 6), max, block.objectDir);
    addLabel(dlg, Rect(2, 5, 25, 6), "~O~bject directory", d.object);
    d.executables = addLine(dlg, Rect(26, 7, 58, 8), max, block.executablesDir);
    addLabel(dlg, Rect(2, 7, 25, 8), "~E~xecutables dir", d.executables);
    d.temporary = addLine(dlg, Rect(26, 9, 58, 10), max, block.tempDir);
    addLabel(dlg, Rect(2, 9, 25, 10), "~T~emporary directory", d.temporary);
    addOkCancel(dlg, 26, 11);
    d.source = addLine(dlg, Rect(26, 3, 58, 4), max, block.sourceDir);
    addLabel(dlg, Rect(2, 3, 25, 4), "~S~ource directory", d.source);
    d.source->select();
    return d;
}

// An empty name is accepted as "not set". The overload with an error code makes a path that cannot
// be examined count as unusable instead of throwing.
bool directoryUsable(const std::string& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

// `check` is a parameter so that a caller can replace the test of the file system. It is never
// called with an empty name, and the first directory it refuses ends the search.
bool directoriesUsable(const DirectoriesBlock& b, const DirectoryCheck& check) {
    for (const std::string* dir : {&b.sourceDir, &b.objectDir, &b.executablesDir, &b.tempDir})
        if (!dir->empty() && !check(*dir)) return false;
    return true;
}

// Returns whether the block differs from what came in, not which button was pressed: OK without an
// edit gives false.
bool runDirectoriesDialog(tv::Program& program, DirectoriesBlock& block, const DirectoryCheck& check) {
    // The directories are only tested, never changed to: the program's
    // current directory stays where it was throughout.
    const DirectoriesBlock before = block;
    for (;;) {
        // Each round starts from the block as the last one left it, so a refused path is still in
        // its field and can be corrected instead of typed again.
        runBlockDialog(program, kDirectoriesWidth, kDirectoriesHeight, block, makeDirectoriesDialog);
        if (directoriesUsable(block, check)) break;
        tv::messageBox(program, kDirectoryNotFound, tv::mfError | tv::mfOKButton);
        // Without input left (a test's program) nobody could correct it.
        if (program.inputExhausted()) break;
    }
    return !(block == before);
}

// --- Editor options -------------------------------------------------------

EditorBlock EditorOptionsDialog::data() const {
    // Sizes and characters stay text here, exactly as typed. `settleEditorBlock` is what turns
    // them into numbers and repairs the fields.
    EditorBlock b;
    b.asmTabMode = asmTabMode->value();
    b.asmTabSize = asmTabSize->data();
    b.asmTabText = asmTabText->data();
    b.cTabMode = cTabMode->value();
    b.cTabSize = cTabSize->data();
    b.cTabText = cTabText->data();
    b.cursorInsertSize = cursorInsert->data();
    b.cursorOverwriteSize = cursorOverwrite->data();
    b.backgroundChar = background->data();
    b.commentDelimiter = comment->data();
    b.asmHighlightExtensions = asmExtensions->data();
    b.cHighlightExtensions = cExtensions->data();
    b.flags = flags->value();
    return b;
}

// Loads each control from the block as it is created. The positions of the radio buttons and check
// boxes carry the meaning of the stored values, so reordering or inserting a string changes what
// an existing setting stands for.
EditorOptionsDialog makeEditorOptionsDialog(const Rect& bounds, const EditorBlock& b) {
    EditorOptionsDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Editor options");
    d.dialog->options |= tv::ofCentered;
    tv::Dialog& dlg = *d.dialog;
    d.asmTabMode = dlg.add(std::make_unique<tv::RadioButtons>(
        Rect(40, 3, 54, 6), std::vector<std::string>{"Fixed", "Smart", "Variable"}));
    d.asmTabMode->setValue(b.asmTabMode);
    addLabel(dlg, Rect(39, 2, 60, 3), "Tab setup Asm source", d.asmTabMode);
    // The number passed to `addLine` after the rectangle limits the typed length: 3 characters for
    // a tab size, 40 for the tab texts and the extension lists, 1 for the comment delimiter.
    d.asmTabSize = addLine(dlg, Rect(60, 3, 64, 4), 3, b.asmTabSize);
    addLabel(dlg, Rect(54, 3, 59, 4), "S~i~ze", d.asmTabSize);
    d.asmTabText = addLine(dlg, Rect(55, 5, 68, 6), 40, b.asmTabText);
    d.cTabMode = dlg.add(std::make_unique<tv::RadioButtons>(
        Rect(40, 8, 54, 11), std::vector<std::string>{"Fi~x~ed", "Sma~r~t", "~V~ariable"}));
    d.cTabMode->setValue(b.cTabMode);
    addLabel(dlg, Rect(39, 7, 60, 8), "~T~ab setup C source", d.cTabMode);
    d.cTabSize = addLine(dlg, Rect(60, 8, 64, 9), 3, b.cTabSize);
    addLabel(dlg, Rect(54, 8, 59, 9), "S~i~ze", d.cTabSize);
    d.cTabText = addLine(dlg, Rect(55, 10, 68, 11), 40, b.cTabText);
    d.cursorInsert = addLine(dlg, Rect(62, 12, 66, 13), 2, b.cursorInsertSize);
    addLabel(dlg, Rect(39, 12, 61, 13), "Cursor Ins size 0..~7~", d.cursorInsert);
    d.cursorOverwrite = addLine(dlg, Rect(62, 13, 66, 14), 2, b.cursorOverwriteSize);
    addLabel(dlg, Rect(39, 13, 61, 14), "Cursor ~O~verwrite size", d.cursorOverwrite);
    d.background = addLine(dlg, Rect(62, 15, 66, 16), 2, b.backgroundChar);
    addLabel(dlg, Rect(39, 15, 61, 16), "~B~ackground character", d.background);
    d.comment = addLine(dlg, Rect(59, 18, 63, 19), 1, b.commentDelimiter);
    addLabel(dlg, Rect(39, 18, 57, 19), "Comment deli~m~iter", d.comment);
    d.asmExtensions = addLine(dlg, Rect(2, 15, 37, 16), 40, b.asmHighlightExtensions);
    addLabel(dlg, Rect(1, 14, 26, 15), "Asm ~H~ighlight extensions", d.asmExtensions);
    d.cExtensions = addLine(dlg, Rect(2, 18, 37, 19), 40, b.cHighlightExtensions);
    addLabel(dlg, Rect(1, 17, 25, 18), "C High~l~ight extensions", d.cExtensions);
    addOkCancel(dlg, 26, 20);
    d.flags = dlg.add(std::make_unique<tv::CheckBoxes>(
        Rect(2, 3, 37, 12),
        std::vector<std::string>{"~S~yntax highlighting", "~A~utosave before assembling",
                                 "Key~p~ress at asm/link window", "S~w~allow key at asm/link window",
                                 "~C~hange to filedir at loading", "Create backup ~f~iles",
                                 "~D~OS Idle Int 28h in idle proc", "~U~se tab characters",
                                 "Cursor li~n~e indicator"}));
    d.flags->setValue(b.flags);
    // One column wider than the others of its kind: " Editor options"
    // would lose its last letter in 14 columns.
    addLabel(dlg, Rect(1, 2, 16, 3), "~E~ditor options", d.flags);
    // The check boxes are created after the buttons but are the control the dialog opens on.
    d.flags->select();
    return d;
}

// Works in two directions: the returned values are ready for use, and fields that could not be
// used are rewritten in `b`. A tab size without a usable number becomes 8, while the cursor sizes
// have separate fallbacks, 4 for insert and 1 for overwrite.
EditorWorkingValues settleEditorBlock(EditorBlock& b) {
    EditorWorkingValues v;
    v.asmTabSize = settleTabSize(b.asmTabSize);
    v.cTabSize = settleTabSize(b.cTabSize);
    v.cursorInsertSize = settleCursorSize(b.cursorInsertSize, 4);
    v.cursorOverwriteSize = settleCursorSize(b.cursorOverwriteSize, 1);
    // An empty field keeps the light shade the desktop starts with.
    if (!b.backgroundChar.empty()) {
        // The field may hold a character of more than one byte, so it is decoded from position 0
        // instead of taking the first `char`. Anything after that first character is ignored.
        std::size_t pos = 0;
        v.backgroundChar = tv::decodeChar(b.backgroundChar, pos);
    }
    // The delimiter is a single byte; an empty field means the semicolon.
    v.commentChar = b.commentDelimiter.empty() ? ';' : b.commentDelimiter[0];
    return v;
}

// The fields are settled after either ending, so the block can be normalised even when the result
// is false. The working values are dropped here; a caller that needs them has to call
// `settleEditorBlock` itself.
bool runEditorOptionsDialog(tv::Program& program, EditorBlock& block) {
    const bool ok = runBlockDialog(program, kEditorOptionsWidth, kEditorOptionsHeight, block,
                                   makeEditorOptionsDialog);
    settleEditorBlock(block);
    return ok;
}

// --- Preferences ----------------------------------------------------------

namespace {

// The undo limit's field: OK is refused, with the reason, until it holds a
// number in range.
class UndoLimitLine : public tv::InputLine {
public:
    using InputLine::InputLine;
    bool valid(tv::CommandCode command) override {
        // Only OK is held back. Cancel and other commands go to the base class, so a wrong number
        // does not keep the user from leaving the dialog.
        if (command != tv::cmOK || undoLimitOf(data())) return InputLine::valid(command);
        // The field is selected before the message appears, so the user is back on the number to
        // correct once the box closes. Without a program the message is skipped, but OK is still
        // refused.
        select();
        if (tv::Program* p = program()) tv::messageBox(*p, kUndoLimitRefused, tv::mfError | tv::mfOKButton);
        return false;
    }
};

}  // namespace

// Covers only the controls that belong to `PreferencesBlock`. The clipboard, live check, autosave
// options and undo limit controls are read by `editing`.
PreferencesBlock PreferencesDialog::data() const {
    return {screenSize->value(), openMask->data(), flags->value()};
}

// Begins with a copy of `before`, so a preference that has no control in this dialog passes
// through unchanged. Each of the three switches is a group with a single box, which is why only
// bit 0 is looked at. The undo limit falls back to the old value when the field holds no valid
// number.
EditingPreferences PreferencesDialog::editing(const EditingPreferences& before) const {
    EditingPreferences e;
    e = before;
    e.systemClipboard = (systemClipboard->value() & 1) != 0;
    e.liveChecks = (liveChecks->value() & 1) != 0;
    e.autosaveOptions = (autosaveOptions->value() & 1) != 0;
    e.undoLimitMiB = undoLimitOf(undoLimit->data()).value_or(before.undoLimitMiB);
    return e;
}

// Surrounding blanks are allowed, but the rest must be digits only: " 64 " is read as 64, while
// "-5", "12a" and an empty field are refused before the range is looked at.
std::optional<std::uint16_t> undoLimitOf(const std::string& field) {
    const std::string_view t = text::trim(field);
    if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The text has at most four digits here, so the value is 9999 or less: `std::stoi` cannot
    // overflow and the cast below cannot cut anything off.
    const int n = std::stoi(std::string(t));
    if (n < kUndoLimitMinMiB || n > kUndoLimitMaxMiB) return std::nullopt;
    return static_cast<std::uint16_t>(n);
}

// Two sources feed one dialog: `b` fills the screen sizes, the mask and the miscellaneous flags,
// and `e` fills the single boxes and the undo limit. The single boxes are loaded with 1 or 0, the
// counterpart of the bit test in `editing`.
PreferencesDialog makePreferencesDialog(const Rect& bounds, const PreferencesBlock& b, const EditingPreferences& e) {
    PreferencesDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Preferences");
    d.dialog->options |= tv::ofCentered;
    tv::Dialog& dlg = *d.dialog;
    d.screenSize = dlg.add(std::make_unique<tv::RadioButtons>(
        Rect(40, 3, 60, 10),
        std::vector<std::string>{"~2~5 lines", "~4~3/50 lines", "~1~32x25 (VESA)", "1~3~2x43 (VESA)",
                                 "132x50 (~V~ESA)", "132x6~0~ (VESA)", "~6~0 l. (Tseng)"}));
    d.screenSize->setValue(b.screenSize);
    addLabel(dlg, Rect(39, 2, 60, 3), "Screen si~z~es", d.screenSize);
    d.openMask = addLine(dlg, Rect(27, 13, 34, 14), static_cast<int>(kOpenMaskMax), b.openMask);
    addLabel(dlg, Rect(2, 13, 26, 14), "Default File|Open mask:", d.openMask);
    d.systemClipboard = dlg.add(
        std::make_unique<tv::CheckBoxes>(Rect(2, 14, 37, 15), std::vector<std::string>{"Use the system clip~b~oard"}));
    d.systemClipboard->setValue(e.systemClipboard ? 1 : 0);
    d.systemClipboard->helpCtx = tv::HelpCtx{kHcSystemClipboard};
    // The limit of 4 characters matches the longest text `undoLimitOf` accepts. This line type
    // does its own check on OK, so the value read afterwards has already been found in range.
    d.undoLimit = dlg.add(std::make_unique<UndoLimitLine>(Rect(27, 15, 34, 16), 4));
    d.undoLimit->setData(std::to_string(e.undoLimitMiB));
    d.undoLimit->helpCtx = tv::HelpCtx{kHcUndoLimit};
    addLabel(dlg, Rect(2, 15, 26, 16), "Undo ~l~imit in MiB:", d.undoLimit);
    d.liveChecks = dlg.add(
        std::make_unique<tv::CheckBoxes>(Rect(2, 16, 37, 17), std::vector<std::string>{"Li~v~e checks while typing"}));
    d.liveChecks->setValue(e.liveChecks ? 1 : 0);
    d.liveChecks->helpCtx = tv::HelpCtx{kHcLiveChecks};
    d.autosaveOptions = dlg.add(
        std::make_unique<tv::CheckBoxes>(Rect(38, 14, 60, 15), std::vector<std::string>{"Auto~s~ave options"}));
    d.autosaveOptions->setValue(e.autosaveOptions ? 1 : 0);
    d.autosaveOptions->helpCtx = tv::HelpCtx{kHcAutosaveOptions};
    addOkCancel(dlg, 16, 17);
    d.flags = dlg.add(std::make_unique<tv::CheckBoxes>(
        Rect(2, 3, 37, 12),
        std::vector<std::string>{"~D~elete OBJ-files at exit", "D~e~lete EXE-files at exit", "~R~eturn to last dir",
                                 "~P~rompt before program exit", "Show asm/link/compiler ~o~utput",
                                 "A~u~tosave recent files", "~A~utosave desktop", "~C~lear all marks at exit",
                                 "~S~ave marks at exit"}));
    d.flags->setValue(b.flags);
    addLabel(dlg, Rect(1, 2, 15, 3), "~M~iscellaneous", d.flags);
    d.flags->select();
    return d;
}

// Does the work of `runBlockDialog` by hand because two results have to come back. Both are
// written only after OK.
bool runPreferencesDialog(tv::Program& program, PreferencesBlock& block, EditingPreferences& editing) {
    try {
        PreferencesDialog d =
            makePreferencesDialog(tv::centredOnDesktop(program, kPreferencesWidth, kPreferencesHeight), block, editing);
        if (program.execView(*d.dialog) != tv::cmOK) return false;
        block = d.data();
        // The old value is passed in as `before` and replaced by the result, which is how
        // preferences without a control are carried over.
        editing = d.editing(editing);
        return true;
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return false;
    }
}

// --- Heuristic scan options -----------------------------------------------

std::uint16_t HeuristicScanDialog::data() const { return flags->value(); }

// The block is the bare flag word, so `data()` returns a plain number and the dialog still fits
// `runBlockDialog`. The list has one box at present; a further one belongs at the end, to keep the
// meaning of stored values.
HeuristicScanDialog makeHeuristicScanDialog(const Rect& bounds, std::uint16_t value) {
    HeuristicScanDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Heuristic scan - what to scan for");
    d.dialog->options |= tv::ofCentered;
    tv::Dialog& dlg = *d.dialog;
    addOkCancel(dlg, 13, 17);
    d.flags = dlg.add(std::make_unique<tv::CheckBoxes>(Rect(2, 3, 38, 13),
                                                        std::vector<std::string>{"Missing 'ret's in procedures"}));
    d.flags->setValue(value);
    addLabel(dlg, Rect(1, 2, 15, 3), "~S~can for", d.flags);
    d.flags->select();
    return d;
}

bool runHeuristicScanDialog(tv::Program& program, std::uint16_t& flags) {
    return runBlockDialog(program, kHeuristicScanWidth, kHeuristicScanHeight, flags, makeHeuristicScanDialog);
}

// --- Mouse options --------------------------------------------------------

namespace {

// "Fast       Medium      Slow": answers each double click on it by
// switching its colour, so the user can try the interval.
class DoubleClickTester : public tv::View {
public:
    // Mouse presses have to be asked for in the event mask, or `handleEvent` would not see the
    // double clicks.
    explicit DoubleClickTester(const Rect& bounds) : View(bounds) { eventMask |= tv::evMouseDown; }
    bool lit = false;
    void draw() override {
        tv::DrawBuffer b(size_.x);
        const std::uint8_t c = getColor(lit ? tv::dpColor::buttonDefault : tv::dpColor::staticText);
        b.moveChar(0, U' ', c, size_.x);
        b.moveStr(0, "Fast       Medium      Slow", c);
        writeLine(0, 0, size_.x, 1, b);
    }
    void handleEvent(tv::Event& event) override {
        View::handleEvent(event);
        // Whether a press is a double click is already decided in the event. Single clicks are
        // left uncleared, so they remain available to other views.
        if (event.what == tv::evMouseDown && event.mouse.doubleClick) {
            lit = !lit;
            drawView();
            clearEvent(event);
        }
    }
    tv::Palette getPalette() const override {
        // The dialog's own entries pass through unchanged.
        return {};
    }
};

// Keeps the live interval in step with its scroll bar.
class MouseDialog : public tv::Dialog {
public:
    // Holds a reference to the caller's settings, which must outlive the dialog.
    MouseDialog(const Rect& bounds, MouseSettings& live) : Dialog(bounds, "Mouse options"), live_(live) {}
    tv::ScrollBar* bar = nullptr;
    void handleEvent(tv::Event& event) override {
        // The base class runs first, then the broadcast is examined. It must come from this
        // dialog's own bar, and the test of `bar` keeps a broadcast without a sender from matching
        // while the pointer is still null. The new interval goes straight into the settings, so it
        // is in place while the user tries the tester line.
        Dialog::handleEvent(event);
        if (event.what == tv::evBroadcast && event.message.command == tv::cmScrollBarChanged &&
            event.message.infoPtr == bar && bar)
            live_.doubleClickInterval = bar->value;
    }

private:
    MouseSettings& live_;
};

}  // namespace

// The other buttons are copied and the two bits are then set crosswise from the input. Left alone
// becomes right and right alone becomes left, while both or neither give the same value back.
std::uint8_t swapMouseButtons(std::uint8_t b) {
    const std::uint8_t lr = term::mbLeft | term::mbRight;
    std::uint8_t out = static_cast<std::uint8_t>(b & ~lr);
    if (b & term::mbLeft) out |= term::mbRight;
    if (b & term::mbRight) out |= term::mbLeft;
    return out;
}

// Builds a fresh value from the two controls, so the interval comes from the scroll bar and not
// from the live settings.
MouseSettings MouseOptionsDialog::data() const {
    MouseSettings m;
    m.doubleClickInterval = interval->value;
    m.reverseButtons = (reverse->value() & 1) != 0;
    return m;
}

MouseOptionsDialog makeMouseOptionsDialog(const Rect& bounds, MouseSettings& live) {
    MouseOptionsDialog d;
    auto dlg = std::make_unique<MouseDialog>(bounds, live);
    dlg->options |= tv::ofCentered;
    d.interval = dlg->add(std::make_unique<tv::ScrollBar>(Rect(3, 4, 30, 5)));
    // A stored interval outside the allowed range is clamped before it reaches the bar. A value
    // below `kDoubleClickMin`, for example, starts at the minimum.
    d.interval->setParams(std::clamp(live.doubleClickInterval, kDoubleClickMin, kDoubleClickMax), kDoubleClickMin,
                          kDoubleClickMax, 20, 1);
    // Makes the bar a control that can take the focus, which the label link and the `select` at
    // the end depend on.
    d.interval->options |= tv::ofSelectable;
    // Connected only after `setParams`, so a change reported while the bar is being set up is not
    // written to `live`.
    dlg->bar = d.interval;
    addLabel(*dlg, Rect(2, 2, 21, 3), "~M~ouse double click", d.interval);
    dlg->add(std::make_unique<DoubleClickTester>(Rect(3, 3, 30, 4)));
    d.reverse = dlg->add(std::make_unique<tv::CheckBoxes>(Rect(3, 6, 30, 7),
                                                           std::vector<std::string>{"~R~everse mouse buttons"}));
    d.reverse->setValue(live.reverseButtons ? 1 : 0);
    dlg->add(std::make_unique<tv::Button>(Rect(9, 9, 19, 11), "O~K~", tv::cmOK, tv::bfDefault));
    dlg->add(std::make_unique<tv::Button>(Rect(21, 9, 31, 11), "Cancel", tv::cmCancel, tv::bfNormal));
    d.interval->select();
    // Moving the pointer hands over ownership but does not move the dialog itself, so `d.interval`
    // and `d.reverse` stay valid.
    d.dialog = std::move(dlg);
    return d;
}

// The interval in `mouse` changes while the dialog is open, so a copy is kept for the ways out
// that must not change anything. Reversed buttons are different: that box is read only after OK.
bool runMouseOptionsDialog(tv::Program& program, MouseSettings& mouse) {
    const MouseSettings before = mouse;
    try {
        MouseOptionsDialog d =
            makeMouseOptionsDialog(tv::centredOnDesktop(program, kMouseOptionsWidth, kMouseOptionsHeight), mouse);
        if (program.execView(*d.dialog) != tv::cmOK) {
            mouse = before;
            return false;
        }
        mouse = d.data();
        return true;
    } catch (const std::bad_alloc&) {
        // The dialog may already have changed the interval when memory runs out, so the old
        // settings are restored here as well, before the user is told.
        mouse = before;
        program.outOfMemory();
        return false;
    }
}

// --- Parameters -----------------------------------------------------------

bool runParametersBox(tv::Program& program, std::string& parameters) {
    // The box edits a copy, so the parameters keep their old text unless the user confirms.
    std::string text = parameters;
    if (tv::inputBox(program, " Parameters ", "~P~arameters", text, static_cast<int>(kRunParametersMax)) !=
        tv::cmOK)
        return false;
    parameters = text;
    return true;
}

// --- Window List ----------------------------------------------------------

WindowListDialog makeWindowListDialog(const Rect& bounds, const std::vector<WindowListEntry>& entries) {
    WindowListDialog d;
    d.dialog = std::make_unique<tv::Dialog>(bounds, "Window List");
    tv::Dialog& dlg = *d.dialog;
    // Lets the Delete button end the dialog as OK does, with a command that tells the two apart.
    dlg.addEndCommand(kWindowListDelete);
    auto* bar = dlg.add(std::make_unique<tv::ScrollBar>(Rect(38, 3, 39, 13)));
    d.list = dlg.add(std::make_unique<tv::ListBox>(Rect(3, 3, 38, 13), 1, bar));
    std::vector<std::string> names;
    for (const WindowListEntry& e : entries) names.push_back(e.name);
    d.list->newList(std::move(names));
    addLabel(dlg, Rect(2, 2, 10, 3), "Windows", d.list);
    dlg.add(std::make_unique<tv::Button>(Rect(40, 3, 50, 5), "O~k~", tv::cmOK, tv::bfDefault));
    dlg.add(std::make_unique<tv::Button>(Rect(40, 6, 50, 8), "~D~elete", kWindowListDelete, tv::bfNormal));
    dlg.add(std::make_unique<tv::Button>(Rect(40, 12, 50, 14), "Cancel", tv::cmCancel, tv::bfNormal));
    d.list->select();
    return d;
}

std::optional<WindowListChoice> runWindowListDialog(tv::Program& program,
                                                    const std::vector<WindowListEntry>& entries) {
    try {
        WindowListDialog d = makeWindowListDialog(Rect(13, 3, 65, 19), entries);
        const tv::CommandCode c = program.execView(*d.dialog);
        // OK and Delete both act on the focused window; any other ending is a cancel.
        if (c != tv::cmOK && c != kWindowListDelete) return std::nullopt;
        const int i = d.list->focused();
        // With no window listed there is nothing to bring or close.
        if (i < 0 || i >= static_cast<int>(entries.size())) return std::nullopt;
        // Returns the window's own number and not its line in the list, together with whether it
        // is to be deleted. Nothing is closed or brought forward here; that is left to the caller.
        return WindowListChoice{c == kWindowListDelete, entries[static_cast<std::size_t>(i)].number};
    } catch (const std::bad_alloc&) {
        program.outOfMemory();
        return std::nullopt;
    }
}

}  // namespace app
