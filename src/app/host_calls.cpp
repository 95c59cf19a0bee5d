// What the edit windows and their editors call up to the application for:
// the build state, the system clipboard, the window table and bookmarks,
// the help's topic search, the scan settings, message boxes and the
// assembler of the modern scheduler.
#include "app/build/scheduler_assembler.h"
#include "app/desktop/desktop_file.h"
#include "app/debug/debugger_controller.h"
#include "app/ide_application.h"
#include "app/screen/app_menus.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "asmtools/keyword_tables.h"
#include "asmtools/x86_keywords.h"
#include "editor/system_clipboard.h"
#include "text/strings.h"
#include "tv/desktop.h"
#include "tv/message_box.h"
#include "utils/help_layout.h"
#include "utils/topic_search.h"

namespace app {

void IdeApplication::sourceEdited() {
    records_.buildFlags.sourceEdited();
    if (live_) live_->textEdited();
}

asmtools::AsmEditor* IdeApplication::focusedSourceEditor() {
    auto* w = desktop() ? dynamic_cast<EditWindow*>(desktop()->current()) : nullptr;
    if (!w || !w->getState(tv::sfVisible) || w == files_.clipboardWindow()) return nullptr;
    return w->asmEditor();
}

bool IdeApplication::toolsInUse() { return debugger_ && debugger_->session().active(); }

void IdeApplication::showLiveNotice(const std::string& text) {
    if (auto* s = dynamic_cast<IdeStatusLine*>(statusLine())) s->setNotice(text);
}

void IdeApplication::copyToSystemClipboard(const std::string& text) { editor::copyWithOutsideProgram(text); }

void IdeApplication::currentWindowChanged(int number) { files_.focusedWindowChanged(number); }

void IdeApplication::fileWindowClosing(EditWindow& window) {
    // The bookmark lines and position kept for the window's number go.
    if (window.number() != tv::wnNoNumber) clearWindowSlot(records_.settings.bookmarks, window.number());
    files_.fileWindowClosing(window);
}

void IdeApplication::searchHelpTopic(const std::string& word, const std::string& operands) {
    // The query waits for the help window that the editor opens next. An
    // AT&T spelling ("movl", "movzbl", "cltq") also tries its Intel mnemonic.
    const utils::TopicQuery q =
        utils::makeTopicQuery(word, operands, asmtools::attBaseMnemonic(text::upper(word)), asmtools::isJumpOrCall);
    if (q.keyword.empty()) return;
    records_.help.keyword = q.keyword;
    records_.help.alternatives = q.alternatives;
    records_.help.operands = q.operands;
    records_.help.searchPending = true;
}

asmtools::HeuristicScanOptions IdeApplication::heuristicScanOptions() {
    return asmtools::heuristicOptionsFromWord(records_.settings.heuristicScan);
}

void IdeApplication::showMessage(std::string_view text, std::uint16_t flags) { tv::messageBox(*this, text, flags); }

asmtools::McaAssembler IdeApplication::mcaAssembler(const std::string& sourceFile) {
    return schedulerAssembler(records_, sourceFile);
}

}  // namespace app
