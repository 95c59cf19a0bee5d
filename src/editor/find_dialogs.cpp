/*
 * Builds the two search dialogs and gives the search loop its link to the screen. The constructors
 * place controls through the helpers below, which hand each control to the dialog and return a
 * plain pointer for c_; setData and getData copy between those controls and a record. The run
 * functions create a dialog on the stack, fill it, run it modally and read it back before it goes
 * out of scope. makeSearchUi packs callbacks that work on a view and its program's event queue.
 */
#include "editor/find_dialogs.h"

#include "term/keys.h"
#include "tv/button.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::Rect;

// The dialog owns all three views, so the returned pointer is good only while the dialog lives.
// The label and the history both refer to the input line, which therefore has to exist first. The
// history id is the same for each line, so find text and new text share one list.
tv::InputLine* addInput(tv::Dialog& d, const Rect& input, const Rect& label, const char* text, const Rect& history,
                        tv::HistoryStore& store) {
    auto* line = d.add(std::make_unique<tv::InputLine>(input, static_cast<int>(kMaxSearchText)));
    d.add(std::make_unique<tv::Label>(label, text, line));
    d.add(std::make_unique<tv::History>(history, line, kSearchHistory, store));
    return line;
}

// The order of the items gives each its position, which ReplaceDialog::handleEvent relies on for
// its check boxes.
template <class C>
C* addCluster(tv::Dialog& d, const Rect& r, std::vector<std::string> items, const Rect& label, const char* text) {
    auto* c = d.add(std::make_unique<C>(r, std::move(items)));
    d.add(std::make_unique<tv::Label>(label, text, c));
    return c;
}

tv::RadioButtons* addDirection(tv::Dialog& d, const Rect& r, const Rect& label) {
    auto* dir = addCluster<tv::RadioButtons>(d, r, {"Forwar~d~", "~B~ackward"}, label, "Direction:");
    // Only forward searching exists; the choice is shown for its place.
    dir->setState(tv::sfDisabled, true);
    return dir;
}

void addButton(tv::Dialog& d, const Rect& r, const char* title, tv::CommandCode cmd, bool isDefault = false) {
    d.add(std::make_unique<tv::Button>(r, title, cmd, isDefault ? tv::bfDefault : tv::bfNormal));
}

// Has to run after the controls are added: it walks the children in the dialog's own order and
// stops at the first that can be selected. With none, the selection is left alone.
void selectFirst(tv::Dialog& d) {
    for (tv::View* v : d.children())
        if (v->isSelectable()) {
            v->select();
            return;
        }
}

// A group the dialog does not have reads as 0 instead of being dereferenced.
std::uint16_t valueOf(const tv::RadioButtons* r) { return r ? r->value() : 0; }

}  // namespace

// The newText and operation pointers stay null here, so setData and getData must not touch them.
FindDialog::FindDialog(tv::HistoryStore& history) : tv::Dialog(Rect(0, 0, 47, 14), "Find") {
    options |= tv::ofCentered;
    helpCtx = hcFindDialog;
    c_.findText = addInput(*this, Rect(2, 3, 42, 4), Rect(2, 2, 17, 3), "~T~ext to find:", Rect(42, 3, 45, 4), history);
    c_.options = addCluster<tv::CheckBoxes>(*this, Rect(2, 5, 25, 7), {"~C~ase sensitive", "~W~hole words only"},
                                            Rect(2, 4, 12, 5), "Options:");
    c_.direction = addDirection(*this, Rect(26, 5, 45, 7), Rect(26, 4, 38, 5));
    c_.scope = addCluster<tv::RadioButtons>(*this, Rect(2, 8, 25, 10), {"~G~lobal", "~S~elected text"},
                                            Rect(2, 7, 10, 8), "Scope:");
    c_.origin = addCluster<tv::RadioButtons>(*this, Rect(26, 8, 45, 10), {"~F~rom cursor", "~E~ntire scope"},
                                             Rect(26, 7, 35, 8), "Origin:");
    addButton(*this, Rect(1, 11, 11, 13), "O~K~", tv::cmOK, true);
    addButton(*this, Rect(12, 11, 22, 13), "Cancel", tv::cmCancel);
    addButton(*this, Rect(35, 11, 45, 13), "~H~elp", tv::cmHelp);
    selectFirst(*this);
}

void FindDialog::setData(const FindDialogRecord& rec) {
    c_.findText->setData(rec.findText);
    c_.options->setValue(rec.options);
    c_.direction->setValue(rec.direction);
    c_.scope->setValue(rec.scope);
    c_.origin->setValue(rec.origin);
}

void FindDialog::getData(FindDialogRecord& rec) const {
    rec.findText = c_.findText->data();
    rec.options = c_.options->value();
    rec.direction = valueOf(c_.direction);
    rec.scope = valueOf(c_.scope);
    rec.origin = valueOf(c_.origin);
}

ReplaceDialog::ReplaceDialog(tv::HistoryStore& history) : tv::Dialog(Rect(0, 0, 47, 21), "Replace") {
    options |= tv::ofCentered;
    helpCtx = hcReplaceDialog;
    // Without this the modal loop would not end on All. runReplaceDialog then returns
    // cmd::ReplaceAll and, as that is not cmCancel, still reads the record back.
    addEndCommand(cmd::ReplaceAll);
    c_.findText = addInput(*this, Rect(2, 3, 42, 4), Rect(2, 2, 17, 3), "~T~ext to find:", Rect(42, 3, 45, 4), history);
    c_.newText = addInput(*this, Rect(2, 5, 42, 6), Rect(2, 4, 17, 5), "~N~ew text:", Rect(42, 5, 45, 6), history);
    // Prompt and quick replace must stay at positions 2 and 3, counted from 0: handleEvent
    // compares the current item with these numbers.
    c_.options = addCluster<tv::CheckBoxes>(
        *this, Rect(2, 7, 25, 11), {"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace", "~Q~uick replace"},
        Rect(2, 6, 12, 7), "Options:");
    c_.operation = addCluster<tv::RadioButtons>(*this, Rect(26, 7, 45, 10), {"~R~eplace", "~U~ppercase", "~L~owercase"},
                                                Rect(26, 6, 38, 7), "Operation:");
    c_.direction = addDirection(*this, Rect(2, 12, 25, 14), Rect(2, 11, 14, 12));
    c_.scope = addCluster<tv::RadioButtons>(*this, Rect(26, 12, 45, 14), {"~G~lobal", "~S~elected text"},
                                            Rect(26, 11, 34, 12), "Scope:");
    c_.origin = addCluster<tv::RadioButtons>(*this, Rect(2, 15, 25, 17), {"~F~rom cursor", "~E~ntire scope"},
                                             Rect(2, 14, 11, 15), "Origin:");
    addButton(*this, Rect(1, 18, 11, 20), "~A~ll", cmd::ReplaceAll);
    addButton(*this, Rect(12, 18, 22, 20), "O~K~", tv::cmOK, true);
    addButton(*this, Rect(23, 18, 33, 20), "Cancel", tv::cmCancel);
    addButton(*this, Rect(35, 18, 45, 20), "~H~elp", tv::cmHelp);
    selectFirst(*this);
}

void ReplaceDialog::setData(const ReplaceDialogRecord& rec) {
    c_.findText->setData(rec.findText);
    c_.newText->setData(rec.newText);
    c_.options->setValue(rec.options);
    c_.operation->setValue(rec.operation);
    c_.direction->setValue(rec.direction);
    c_.scope->setValue(rec.scope);
    c_.origin->setValue(rec.origin);
}

void ReplaceDialog::getData(ReplaceDialogRecord& rec) const {
    rec.findText = c_.findText->data();
    rec.newText = c_.newText->data();
    rec.options = c_.options->value();
    rec.operation = valueOf(c_.operation);
    rec.direction = valueOf(c_.direction);
    rec.scope = valueOf(c_.scope);
    rec.origin = valueOf(c_.origin);
}

void ReplaceDialog::handleEvent(tv::Event& event) {
    // The All button (85) ends the dialog like OK does: it is one of its
    // end commands.
    tv::Dialog::handleEvent(event);
    // The box just pressed wins over the other one.
    constexpr std::uint16_t both = soPrompt | soQuick;
    const std::uint16_t v = c_.options->value();
    // With at most one of the two set there is no conflict. The base class has already handled the
    // event, so value and current item are the new ones: with quick replace set, pressing prompt
    // gives both bits and item 2, and soQuick is cleared.
    if ((v & both) != both) return;
    const int at = c_.options->current();
    if (at == 2)
        c_.options->setValue(static_cast<std::uint16_t>(v & ~soQuick));
    else if (at == 3)
        c_.options->setValue(static_cast<std::uint16_t>(v & ~soPrompt));
}

// The callbacks hold the view by reference, so the returned object must not be used after the view
// is gone.
SearchUi makeSearchUi(tv::View& view) {
    SearchUi ui;
    ui.cursorOnScreen = [&view] { return view.makeGlobal(view.cursor()); };
    ui.waitForEvent = [&view] {
        tv::Program* p = view.program();
        if (!p) return;
        tv::Event e;
        // Stops at the first real event, or when the input is exhausted, since otherwise a
        // finished input would keep this loop spinning forever.
        do {
            p->getEvent(e);
        } while (e.what == tv::evNothing && !p->inputExhausted());
        // Put back so that the next getEvent delivers it to the code that acts on it.
        if (e.what != tv::evNothing) p->putEvent(e);
    };
    ui.escapePending = [&view] {
        tv::Program* p = view.program();
        if (!p) return false;
        // A look without waiting: no tick interval for once.
        const int tick = p->tickMs;
        // The saved interval is restored right after the one getEvent call, before either return,
        // so later waits keep their normal timing.
        p->tickMs = 0;
        tv::Event e;
        p->getEvent(e);
        p->tickMs = tick;
        // Esc is consumed here; any other event goes back into the queue and counts as no Esc.
        if (e.what == tv::evKeyDown && e.key.code == term::kbEsc) return true;
        if (e.what != tv::evNothing) p->putEvent(e);
        return false;
    };
    return ui;
}

tv::CommandCode runFindDialog(tv::Program& program, tv::HistoryStore& history, FindDialogRecord& rec) {
    FindDialog d(history);
    d.setData(rec);
    const tv::CommandCode r = program.execView(d);
    // Cancel leaves the caller's record as it was, so edits in the dialog are dropped.
    if (r != tv::cmCancel) d.getData(rec);
    return r;
}

tv::CommandCode runReplaceDialog(tv::Program& program, tv::HistoryStore& history, ReplaceDialogRecord& rec) {
    ReplaceDialog d(history);
    d.setData(rec);
    const tv::CommandCode r = program.execView(d);
    // Both OK and All pass this test; the caller tells them apart by the returned command.
    if (r != tv::cmCancel) d.getData(rec);
    return r;
}

}  // namespace editor
