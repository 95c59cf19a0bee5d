/*
 * Holds one editor in a framed window and keeps the numbers that tell windows on the same file
 * apart. The windows keep no list of each other: a broadcast over the desktop carries a query that
 * each window on the file may answer, and a closing window announces itself so that higher numbers
 * move down. Numbering waits until the window has an owner, since there is nobody to ask before
 * that. Taking the focus makes a window's file decide the shared source kind. The clipboard window
 * stays out of all this and is hidden, not closed.
 */
#include "asmtools/edit_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "asmtools/asm_editor.h"
#include "asmtools/source_tools_context.h"
#include "editor/position_indicator.h"
#include "editor/text_editor.h"
#include "text/strings.h"
#include "tv/frame.h"
#include "tv/scroll_bar.h"

namespace asmtools {
namespace {

constexpr int kMaxTitle = 79;
// Enough for a blank, two brackets and a number of two digits, as in " (12)".
constexpr int kSuffixRoom = 5;


}  // namespace

// Drops leading directories until the name fits. With current directory /home/u,
// /home/u/src/a/b.asm first becomes src/a/b.asm, 11 columns. If only 10 are free, .../a/b.asm is
// still 11, so the result is .../b.asm.
std::string editWindowTitle(std::string_view fileName, std::string_view currentDir, int duplicate, int maxWidth) {
    std::string title;
    if (fileName.empty()) {
        title = "Untitled";
    } else {
        std::string_view rest = fileName;
        if (!currentDir.empty()) {
            std::string dir(currentDir);
            // Without the closing slash, /home/u would also match the beginning of
            // /home/user/x.asm.
            if (dir.back() != '/') dir += '/';
            if (rest.size() > dir.size() && rest.starts_with(dir)) rest.remove_prefix(dir.size());
        }
        const int room = std::min(maxWidth, kMaxTitle) - (duplicate > 0 ? kSuffixRoom : 0);
        bool shortened = false;
        while (true) {
            title = shortened ? ".../" + std::string(rest) : std::string(rest);
            if (tv::textWidth(title) <= room) break;
            // Searching from 1 passes over a leading slash, so each turn drops a whole directory
            // name: /usr/a.asm goes straight to a.asm.
            const std::size_t slash = rest.find('/', 1);
            // Only the file name is left, and it is kept whole even when it is wider than the
            // room.
            if (slash == std::string_view::npos || slash + 1 >= rest.size()) break;
            rest.remove_prefix(slash + 1);
            shortened = true;
        }
    }
    if (duplicate > 0) title += " (" + std::to_string(duplicate) + ")";
    return title;
}

EditWindow::EditWindow(const tv::Rect& bounds, std::string fileName, int number, editor::EditorContext& context,
                       SourceToolsContext& tools, SourceToolsHost& host)
    : EditWindow(bounds, std::move(fileName), number, context, tools, host, false) {}

std::unique_ptr<EditWindow> EditWindow::makeClipboard(const tv::Rect& bounds, editor::EditorContext& context,
                                                      SourceToolsContext& tools, SourceToolsHost& host) {
    std::unique_ptr<EditWindow> w(new EditWindow(bounds, std::string(), tv::wnNoNumber, context, tools, host, true));
    w->hide();
    // The context gets a plain pointer to an editor that this window owns; the destructor takes it
    // back.
    context.clipboard = w->editor_;
    return w;
}

EditWindow::EditWindow(const tv::Rect& bounds, std::string fileName, int number, editor::EditorContext& context,
                       SourceToolsContext& tools, SourceToolsHost& host, bool clipboard)
    : tv::Window(bounds, clipboard ? std::string("Clipboard") : fileName.substr(0, kMaxTitle), number),
      tools_(tools),
      host_(host),
      clipboard_(clipboard) {
    options |= tv::ofTileable;
    minSize = {36, 7};
    const tv::Rect r = getExtent();
    const int w = r.b.x, h = r.b.y;

    // The bar begins at column 31 because the position indicator takes columns 1 to 30 of the same
    // frame line. The max calls keep the rectangles from turning empty when the bounds are very
    // small.
    auto hBar = std::make_unique<tv::ScrollBar>(tv::Rect(31, h - 1, std::max(32, w - 2), h));
    hBar->growMode = tv::gfGrowLoY | tv::gfGrowHiY | tv::gfGrowHiX;
    hBar_ = add(std::move(hBar));
    auto vBar = std::make_unique<tv::ScrollBar>(tv::Rect(w - 1, 1, w, std::max(2, h - 1)));
    vBar->growMode = tv::gfGrowLoX | tv::gfGrowHiX | tv::gfGrowHiY;
    vBar_ = add(std::move(vBar));
    auto indicator = std::make_unique<editor::PositionIndicator>(tv::Rect(1, h - 1, 31, h));
    editor::PositionIndicator* ind = add(std::move(indicator));
    indicatorView_ = ind;

    const tv::Rect inner(1, 1, std::max(2, w - 1), std::max(2, h - 1));
    std::unique_ptr<editor::TextEditor> ed;
    // asmEditor() casts without a check and relies on this choice: a plain editor for the
    // clipboard, an AsmEditor for every other window.
    if (clipboard)
        ed = std::make_unique<editor::TextEditor>(inner, hBar_, vBar_, ind, ind, context, host);
    else
        ed = std::make_unique<AsmEditor>(inner, hBar_, vBar_, ind, ind, context, tools, host);
    editor_ = add(std::move(ed));
    editor_->open(fileName);
    editor_->select();
    if (!clipboard_ && number != tv::wnNoNumber) {
        tools_.currentWindow = number;
        host_.currentWindowChanged(number);
    }
}

EditWindow::~EditWindow() {
    // Runs while the editor still exists, as the base class has not yet been destroyed. Another
    // window's clipboard editor is left in place.
    if (editor_ && editor_->context().clipboard == editor_) editor_->context().clipboard = nullptr;
}

AsmEditor* EditWindow::asmEditor() const { return clipboard_ ? nullptr : static_cast<AsmEditor*>(editor_); }

const std::string& EditWindow::fileName() const { return editor_->fileName; }

void EditWindow::setDuplicateNumber(int n) {
    if (duplicate_ == n) return;
    duplicate_ = n;
    redrawTitle();
}

void EditWindow::redrawTitle() {
    if (tv::Frame* f = frame()) f->drawView();
}

std::string EditWindow::getTitle(int maxWidth) const {
    if (clipboard_) return "Clipboard";
    return editWindowTitle(fileName(), text::currentDirectory(), duplicate_, maxWidth);
}

void EditWindow::numberAmongDuplicates() {
    // Set before the early returns, so the question is asked at most once in a window's life.
    numbered_ = true;
    tv::Group* desktop = owner();
    if (clipboard_ || !desktop || fileName().empty()) return;
    FileWindowQuery query{this, this};
    message(desktop, tv::evBroadcast, cmd::WhichWindowEditsFile, &query);
    // The query starts with this window as its own answer, and others replace it. If one window
    // has the file, it takes number 1 and answers, so this one becomes 2; a third window finds 2
    // and becomes 3.
    if (query.answer != this) setDuplicateNumber(query.answer->duplicateNumber() + 1);
}

void EditWindow::setState(std::uint16_t flags, bool enable) {
    tv::Window::setState(flags, enable);
    if (!numbered_ && owner()) numberAmongDuplicates();
    // The active and focused flags may arrive in separate calls. Either one triggers the test, but
    // both must be set by then.
    if (enable && (flags & (tv::sfActive | tv::sfFocused)) && getState(tv::sfActive) && getState(tv::sfFocused))
        becameFocused();
}

void EditWindow::becameFocused() {
    if (clipboard_) return;
    if (number() != tv::wnNoNumber) {
        tools_.currentWindow = number();
        host_.currentWindowChanged(number());
    }
    // Copied first because chooseSourceKind overwrites the shared state; the text is drawn again
    // only when the kind or colouring differs.
    const SourceState before = tools_.source;
    asmEditor()->chooseSourceKind();
    if (before.kind != tools_.source.kind || before.colouring != tools_.source.colouring) editor_->drawView();
}

void EditWindow::handleEvent(tv::Event& event) {
    if (event.what == tv::evBroadcast) {
        const tv::CommandCode c = event.message.command;
        if (c == cmd::WhichWindowEditsFile) {
            auto* q = static_cast<FileWindowQuery*>(event.message.infoPtr);
            if (!q || !q->asker || clipboard_ || q->asker == this || q->asker->isClipboardWindow() ||
                fileName().empty() || fileName() != q->asker->fileName())
                return;
            // While the asker is still its own answer it counts as 0, whatever its number, so any
            // numbered window outranks it. After that only a higher number replaces the answer,
            // which ends as the highest whatever order the windows are reached in.
            const int answerNumber = q->answer == q->asker ? 0 : q->answer->duplicateNumber();
            if (duplicate_ == 0 && q->answer != this) setDuplicateNumber(1);
            if (duplicate_ > answerNumber) q->answer = this;
            return;
        }
        if (c == cmd::FileWindowCloses) {
            auto* closing = static_cast<EditWindow*>(event.message.infoPtr);
            // Closes the gap in the numbers: of windows 1, 2 and 3, closing 2 turns 3 into 2 and
            // leaves 1 alone.
            if (closing && closing != this && !clipboard_ && !fileName().empty() &&
                fileName() == closing->fileName() && duplicate_ > closing->duplicateNumber())
                setDuplicateNumber(duplicate_ - 1);
            return;
        }
        if (c == cmd::TitleChanged) {
            redrawTitle();
            return;
        }
        if (c == cmd::WindowCloseAll) {
            tv::Group* desktop = owner();
            // Cleared first, so that no other window starts closing them all again, and because
            // this window may not outlast the call.
            clearEvent(event);
            if (desktop) closeAllEditWindows(*desktop);
            return;  // this window may be gone
        }
    }
    tv::Window::handleEvent(event);
}

void EditWindow::close() {
    if (clipboard_) {
        hide();
        return;
    }
    if (getState(tv::sfModal)) {
        tv::Window::close();
        return;
    }
    // Asked before anything is announced, so a refusal leaves the other windows' numbers
    // unchanged.
    if (!valid(tv::cmClose)) return;
    if (tv::Group* desktop = owner()) {
        // The numbers must move down before the query. With windows 1 and 2, closing 1 turns 2
        // into 1; the query then finds 1 as the highest and sets it back to 0.
        message(desktop, tv::evBroadcast, cmd::FileWindowCloses, this);
        FileWindowQuery query{this, this};
        message(desktop, tv::evBroadcast, cmd::WhichWindowEditsFile, &query);
        // Alone on its file now: the plain title again.
        if (query.answer != this && query.answer->duplicateNumber() == 1) query.answer->setDuplicateNumber(0);
    }
    host_.fileWindowClosing(*this);
    tv::Window::close();  // the editor has agreed already; `this` is gone afterwards
}

void closeAllEditWindows(tv::Group& desktop) {
    // The desktop is asked as a whole first, so a refusal leaves every window open.
    if (!desktop.valid(tv::cmClose)) return;
    // A copy, because closing a window changes the desktop's own list.
    const std::vector<tv::View*> windows = desktop.children();
    for (tv::View* v : windows) {
        const auto& now = desktop.children();
        // A window may have gone while an earlier one closed. Its pointer is only compared with
        // the present list and not followed until it has been found there.
        if (std::find(now.begin(), now.end(), v) == now.end()) continue;
        if (auto* w = dynamic_cast<EditWindow*>(v); w && !w->isClipboardWindow()) w->close();
    }
}

}  // namespace asmtools
