#include "editor/file_services.h"

#include "editor/file_editor.h"
#include "editor/find_dialogs.h"
#include "editor/local_menu.h"
#include "editor/replace.h"
#include "editor/system_clipboard.h"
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
    id.time = {ed.fileTimeNs / kNs, ed.fileTimeNs % kNs};
    id.size = ed.fileSize;
    FileEditor fe(ed.core(), id);
    fe.onTitleChanged = [&ed, &id] {
        ed.fileName = id.name;
        if (ed.owner()) tv::View::message(ed.owner(), tv::evBroadcast, cmd::TitleChanged, &ed);
    };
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

void installEditorServices(EditorContext& ctx, SearchSettings& search) {
    EditorServices& s = ctx.services;
    s.save = [](TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.save(); }); };
    s.saveAs = [](TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.saveAs(); }); };
    s.readBlock = [](TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.readBlock(); return 0; }); };
    s.writeBlock = [](TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.writeBlock(); return 0; }); };
    s.checkFileTime = [](TextEditor& ed) { withFile(ed, [](FileEditor& fe) { fe.checkFileTime(); return 0; }); };
    s.checkBeforeEdit = [](TextEditor& ed) { return withFile(ed, [](FileEditor& fe) { return fe.checkBeforeEdit(); }); };
    s.find = [&search](TextEditor& ed) { findCommand(ed.core(), search, makeSearchUi(ed)); };
    s.replace = [&search](TextEditor& ed) { replaceCommand(ed.core(), search, makeSearchUi(ed)); };
    s.searchAgain = [&search](TextEditor& ed) { doSearch(ed.core(), search, makeSearchUi(ed)); };
    s.systemCopy = [](const std::string& text) { copyWithOutsideProgram(text); };
    s.localMenu = [](TextEditor& ed, bool atMouse, int x, int y) {
        if (atMouse)
            showLocalMenu(ed, buildLocalMenu(), {x, y});
        else
            showLocalMenuAtCursor(ed, buildLocalMenu());
    };
}

}  // namespace editor
