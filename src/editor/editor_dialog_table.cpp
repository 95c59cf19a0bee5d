/*
 * Turns a dialog code and its argument into a modal box or dialog and hands back the command that
 * ended it. The hook built at the end tries a code in a fixed order: the file dialogs, then find
 * and replace, then the message table; a code none of them takes answers cmOK. A message comes
 * from one table row holding both text and layout: the text is filled in, a long path in it is
 * shortened, and then the box is placed. The lookups of text and layout read the same table
 * without needing a program. What the user enters goes back through the pointers inside the
 * argument.
 */
#include "editor/editor_dialog_table.h"

#include <algorithm>

#include "editor/find_dialogs.h"
#include "editor/search.h"
#include "tv/desktop.h"
#include "tv/draw_buffer.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "tv/path_fit.h"
#include "tv/program.h"

namespace editor {

namespace {

using Place = MessageBoxLayout::Place;
using Buttons = MessageBoxLayout::Buttons;

// A row ties a code to its text and its box. A '\r' in the text ends a line of the box, which
// `fitted` relies on when it measures the line around the place holder.
struct MessageSpec {
    DialogCode code;
    const char* text;  // with one "%s" or "%d" at most
    MessageBoxLayout layout;
};

// The lookup goes by code, so the order of the rows carries no meaning. An empty layout `{}` is
// the standard box as a warning with an OK button.
const MessageSpec kMessages[] = {
    {DialogCode::OutOfMemory, "Not enough memory.", {}},
    {DialogCode::ReadError, " Error reading file\r %s.", {40, 8, Place::TopLeft}},
    {DialogCode::WriteError, " Error writing file\r %s.", {40, 8, Place::Centred}},
    {DialogCode::CreateError, " Error creating file\r %s.", {40, 8, Place::Centred}},
    {DialogCode::InPlaceWriteError, " Error writing file\r %s.\r It may be incomplete: save it again\r or under another name.",
     {46, 10, Place::Centred}},
    {DialogCode::SaveModified, " %s\r has been modified. Save?", {38, 8, Place::Centred, Buttons::YesNoCancel}},
    {DialogCode::SaveUntitled, "Save untitled file?", {0, 0, Place::Standard, Buttons::YesNoCancel}},
    {DialogCode::SearchFailed, "Search string not found.", {}},
    {DialogCode::ReplacePrompt, "Replace this occurence?", {51, 7, Place::ReplacePrompt, Buttons::YesNoCancel}},
    {DialogCode::FileNotFound, " File not found\r %s.", {40, 8, Place::Centred}},
    {DialogCode::FileExists, " File %s already exist.\r Overwrite?", {41, 8, Place::Centred, Buttons::YesNo}},
    {DialogCode::FileTooLarge, "File too large to edit.", {}},
    {DialogCode::ReadOnly, " File %s is marked ReadOnly.\r Overwrite?", {45, 8, Place::Centred, Buttons::YesNo}},
    {DialogCode::SystemFile, " File %s is marked SystemFile.\r Overwrite?", {45, 8, Place::Centred, Buttons::YesNo}},
    {DialogCode::InvalidName, " Invalid filename:\r %s.", {40, 8, Place::Centred}},
    {DialogCode::LongLinesSplit, " %s:\r lines longer than 1000 characters were split.\r Saving writes the extra line breaks.",
     {54, 9, Place::Centred, Buttons::OK, true}},
    {DialogCode::LinesPastLimit, " %s:\r only its first 65000 lines are shown.\r Saving writes every line as it was read.",
     {54, 9, Place::Centred, Buttons::OK, true}},
    {DialogCode::FileTimeChanged, " Time/date of file %s has changed.\r Reload from disk?",
     {47, 8, Place::Centred, Buttons::YesNo}},
    {DialogCode::ReplacementsDone, "%d replacement(s) done.", {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::ColumnLimit, "A line holds at most 1000 characters: the edit was refused.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::LineLimit, "The text has reached 65000 lines: no line can be added.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::PasteLinesSplit, "Pasted lines longer than 1000 characters were split.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::ReplacementsRefused, "%d place(s) not replaced: the line would pass 1000 characters.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::SystemPasteTooLarge,
     "The system clipboard holds more than 16 MiB: Zarn's own clipboard is pasted instead.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::SystemPasteNotText,
     "The system clipboard holds no text (a NUL byte): Zarn's own clipboard is pasted instead.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::SystemPasteTooSlow,
     "The system clipboard gave no text within 300 ms: Zarn's own clipboard is pasted instead.",
     {0, 0, Place::Standard, Buttons::OK, true}},
    {DialogCode::NotRegularFile, " %s\r is not a regular file and was not replaced.", {50, 8, Place::Centred}},
};

// Null means that the code has no message box; the hook and both lookup functions handle that case
// themselves.
const MessageSpec* specOf(DialogCode code) {
    for (const MessageSpec& m : kMessages)
        if (m.code == code) return &m;
    return nullptr;
}

// The text with its place holder filled from the argument: a name for "%s",
// a count for "%d" (empty or 0 where the argument is missing).
std::string fill(const char* text, const DialogArgument& arg) {
    std::string s = text;
    // One replacement at most is made, and the inserted name is not searched again, so a file
    // called "a%d" shows up as it is.
    if (auto at = s.find("%s"); at != std::string::npos) {
        const std::string* name = std::get_if<std::string>(&arg);
        s.replace(at, 2, name ? *name : std::string());
    } else if (auto d = s.find("%d"); d != std::string::npos) {
        const int* count = std::get_if<int>(&arg);
        s.replace(d, 2, std::to_string(count ? *count : 0));
    }
    return s;
}

// The kind of box and its buttons share one flag word: the first line picks information or
// warning, and the switch adds the button bits.
std::uint16_t flagsOf(const MessageBoxLayout& l) {
    std::uint16_t f = l.information ? tv::mfInformation : tv::mfWarning;
    switch (l.buttons) {
    case Buttons::OK: return f | tv::mfOKButton;
    case Buttons::YesNo: return f | tv::mfYesNo;
    case Buttons::YesNoCancel: return f | tv::mfYesNoCancel;
    }
    return f;
}

// The message's text with a path shortened from the left where the box's
// width leaves it too little room on its line (the text area is 5 columns
// narrower than the box).
std::string fitted(const MessageSpec& m, const DialogArgument& arg) {
    const std::string* name = std::get_if<std::string>(&arg);
    // A standard box stores no width of its own, so 40 columns are assumed for it.
    const int boxWidth = m.layout.place == Place::Standard ? 40 : m.layout.width;
    const std::string_view text = m.text;
    const std::size_t at = text.find("%s");
    // Only a name with a '/' is shortened; a bare file name, a count or a text without "%s" goes
    // through unchanged.
    if (!name || boxWidth <= 0 || at == std::string_view::npos || name->find('/') == std::string::npos)
        return fill(m.text, arg);
    const std::size_t lineStart = text.rfind('\r', at) == std::string_view::npos ? 0 : text.rfind('\r', at) + 1;
    // When no '\r' follows the place holder, `find` gives npos, and the minimum turns that into
    // the end of the text.
    const std::size_t lineEnd = std::min(text.find('\r', at), text.size());
    // The columns taken by the rest of that line, without the two of "%s" itself. For " File %s
    // already exist." that is 23 - 2 = 21, so a box 41 wide leaves the path 41 - 5 - 21 = 15
    // columns.
    const int others = tv::textWidth(text.substr(lineStart, lineEnd - lineStart)) - 2;
    return fill(m.text, DialogArgument{tv::fitPath(*name, boxWidth - 5 - others)});
}

tv::CommandCode showMessage(tv::Program& program, const MessageSpec& m, const DialogArgument& arg) {
    const std::string text = fitted(m, arg);
    const MessageBoxLayout& l = m.layout;
    const std::uint16_t flags = flagsOf(l);
    switch (l.place) {
    case Place::Standard: return tv::messageBox(program, text, flags);
    case Place::Centred: return tv::messageBoxRect(program, tv::centredOnDesktop(program, l.width, l.height), text, flags);
    case Place::TopLeft: return tv::messageBoxRect(program, tv::Rect(0, 0, l.width, l.height), text, flags);
    case Place::ReplacePrompt: {
        tv::Desktop* desk = program.desktop();
        const tv::Point size = desk ? desk->size() : program.size();
        // The argument of the replace question is the cursor's position. Without one, (0, 0) is
        // used, which counts as lying under the box at the top.
        const tv::Point* at = std::get_if<tv::Point>(&arg);
        tv::Point cursor = at ? *at : tv::Point{};
        // The bounds are worked out in desktop coordinates, so the point is converted before its
        // row is compared.
        if (desk) cursor = desk->makeLocal(cursor);
        const BoxBounds b = replacePromptBounds(size.x, size.y, cursor.y);
        return tv::messageBoxRect(program, tv::Rect(b.x, b.y, b.x + b.width, b.y + b.height), text, flags);
    }
    }
    return tv::cmCancel;
}

// Null doubles as the answer "not a file dialog", which the hook uses to go on to the other kinds.
const char* fileDialogTitle(DialogCode code) {
    switch (code) {
    case DialogCode::SaveAs: return "Save file as";
    case DialogCode::WriteBlock: return "Write block to file";
    case DialogCode::ReadBlock: return "Read block from file";
    default: return nullptr;
    }
}

// All the file dialogs share this list, so a name entered in one is offered in the others as well.
constexpr std::uint8_t kFileHistory = 2;

// `name` goes both ways: a name that is not empty is preset in the input line, and the chosen one
// replaces it. After a cancel it keeps its old value.
tv::CommandCode runFileDialog(tv::Program& program, tv::HistoryStore& history, const char* title, std::string& name) {
    tv::FileDialog d("*.*", title, "~N~ame:", tv::fdOKButton | tv::fdHelpButton, kFileHistory, &history);
    if (!name.empty() && d.nameLine()) d.nameLine()->setData(name);
    const tv::CommandCode r = program.execView(d);
    if (r == tv::cmCancel) return r;
    // Any ending but cancel counts as a choice and is reported as cmOK, so the caller has just two
    // results to tell apart.
    name = d.fileName();
    return tv::cmOK;
}

}  // namespace

// The path is filled in at full length here; the shortening to the box's width happens only on the
// way to the screen.
std::string editorMessageText(DialogCode code, const DialogArgument& arg) {
    const MessageSpec* m = specOf(code);
    return m ? fill(m->text, arg) : std::string();
}

MessageBoxLayout editorMessageLayout(DialogCode code) {
    const MessageSpec* m = specOf(code);
    return m ? m->layout : MessageBoxLayout{};
}

BoxBounds replacePromptBounds(int desktopWidth, int desktopHeight, int cursorY) {
    // On a desktop of 80 by 23 the box starts at column (80 - 51) / 2 = 14 and covers rows 1 to 7.
    // A cursor on row 8 or above moves it to row 23 - 2 - 7 = 14; from row 9 on it stays at the
    // top.
    BoxBounds b{(desktopWidth - 51) / 2, 1, 51, 7};
    b.x = std::max(0, b.x);
    // The question never covers the occurrence it asks about.
    if (cursorY <= b.y + b.height) b.y = std::max(0, desktopHeight - 2 - b.height);
    return b;
}

// The hook holds references to both parameters, so the program as well as the history has to
// outlive it.
EditorDialog makeEditorDialog(tv::Program& program, tv::HistoryStore& history) {
    return [&program, &history](DialogCode code, const DialogArgument& arg) -> tv::CommandCode {
        if (const char* title = fileDialogTitle(code)) {
            // Takes the chosen name when the argument brings no string to write to; the dialog
            // still runs.
            std::string dummy;
            std::string* const* name = std::get_if<std::string*>(&arg);
            return runFileDialog(program, history, title, name && *name ? **name : dummy);
        }
        if (code == DialogCode::Find) {
            // `get_if` yields a pointer to the stored pointer, hence two tests: the argument may
            // be of another type, or the record pointer in it may be null. Either way the answer
            // is cancel and no dialog opens.
            FindDialogRecord* const* rec = std::get_if<FindDialogRecord*>(&arg);
            return rec && *rec ? runFindDialog(program, history, **rec) : tv::cmCancel;
        }
        if (code == DialogCode::Replace) {
            ReplaceDialogRecord* const* rec = std::get_if<ReplaceDialogRecord*>(&arg);
            return rec && *rec ? runReplaceDialog(program, history, **rec) : tv::cmCancel;
        }
        if (const MessageSpec* m = specOf(code)) return showMessage(program, *m, arg);
        return tv::cmOK;
    };
}

}  // namespace editor
