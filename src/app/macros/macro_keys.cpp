// Text macros on keys that carry no character (Alt+letters, function keys):
// the editor leaves them, so the application inserts the macro into the
// focused edit window.
#include "app/ide_application.h"
#include "app/macros/macro_file.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "tv/desktop.h"

namespace app {

void IdeApplication::runTextMacroKey(term::KeyCode key) {
    if (!desktop() || term::value(key) == 0) return;
    auto* w = dynamic_cast<EditWindow*>(desktop()->current());
    if (!w || !w->editor() || !w->getState(tv::sfVisible)) return;
    insertTextMacros(*w->editor(), key);
}

}  // namespace app
