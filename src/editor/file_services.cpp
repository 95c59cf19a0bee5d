/*
 * Lets a TextEditor view use FileEditor, which works on a FileIdentity, although the view keeps
 * name, time and size in fields of its own. withFile copies the fields into an identity, runs one
 * operation and copies the result back, so nothing outlives the call. The search and menu
 * functions pass the view's core and context straight on.
 */
#include "editor/file_services.h"

#include "editor/file_editor.h"
#include "editor/find_dialogs.h"
#include "editor/search.h"
#include "editor/local_menu.h"
#include "editor/replace.h"
#include "editor/text_editor.h"
#include "tv/group.h"

namespace editor {

namespace {

constexpr std::int64_t kNs = 1000000000;

// Runs a file operation on the view's identity and writes it back.
template <class F>
auto withFile(TextEditor& ed, F&& op) {
    FileIdentity id;
    id.name = ed.fileName;
    id.timeKnown = ed.fileTimeNs != 0;
    // Zero nanoseconds stand for an unknown time. Otherwise 5000000007 splits into 5 seconds and 7
    // nanoseconds, and the way back below joins them again.
    id.time = {ed.fileTimeNs / kNs, ed.fileTimeNs % kNs};
    id.size = ed.fileSize;
    FileEditor fe(ed.core(), id);
    fe.onTitleChanged = [&ed, &id] {
        // The name is copied before the message goes out, because receivers of TitleChanged look
        // at the view and the general copy back comes only after the operation.
        ed.fileName = id.name;
        if (ed.owner()) tv::View::message(ed.owner(), tv::evBroadcast, cmd::TitleChanged, &ed);
    };
    // The result is stored until the fields are written back, so an operation without a result of
    // its own returns 0.
    auto result = op(fe);
    ed.fileName = id.name;
    ed.fileTimeNs = id.timeKnown ? id.time.sec * kNs + id.time.nsec : 0;
    ed.fileSize = id.size;
    ed.loadReported = id.loadReported;
    return result;
}

}  // namespace

bool loadTextFileInto(TextEditor& editor, const std::string& name) {
    return withFile(editor, [&](FileEditor& fe) { return fe.loadTextFile(name); });
}

bool saveFile(TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.save(); }); }
bool saveFileAs(TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.saveAs(); }); }
void readBlockFile(TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.readBlock(); return 0; }); }
void writeBlockFile(TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.writeBlock(); return 0; }); }
void checkFileTime(TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.checkFileTime(); return 0; }); }
bool fileReloadedBeforeEdit(TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.checkBeforeEdit(); }); }
void findText(TextEditor& ed) { findCommand(ed.core(), ed.context().search, makeSearchUi(ed)); }
void replaceText(TextEditor& ed) { replaceCommand(ed.core(), ed.context().search, makeSearchUi(ed)); }
void searchAgain(TextEditor& ed) { doSearch(ed.core(), ed.context().search, makeSearchUi(ed)); }

// `where` counts only for a menu opened with the mouse; otherwise the cursor decides the place.
void openLocalMenu(TextEditor& ed, bool atMouse, tv::Point where) {
    if (atMouse)
        showLocalMenu(ed, buildLocalMenu(), where);
    else
        showLocalMenuAtCursor(ed, buildLocalMenu());
}

}  // namespace editor
