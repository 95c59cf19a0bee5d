/*
 * Turns the changes of a text into steps and replays them backwards or forwards. Changes arrive as
 * whole lines, or as a copy of the cursor line's buffer compared once its change is complete, and
 * are packed as bytes into the open step. A step opens at the first change after a boundary, so
 * the boundary must come before the change for the state before it to be right. Serial numbers
 * tell which step's result the text is now, and comparing them with the one noted at the save
 * shows whether the text matches the disk. Memory use is tracked alongside by the capacity of each
 * step's bytes.
 */
#include "editor/undo_history.h"

#include <algorithm>
#include <vector>

namespace editor {

namespace {

// Reads the numbers and texts putNumber and append wrote; bounds-checked,
// a damaged step stops at the first field that does not fit.
struct OpReader {
    std::string_view bytes;
    std::size_t pos = 0;
    bool ok = true;

    // Seven bits per byte, lowest group first; a set high bit means more follow. Bytes AC 02 give
    // 0x2C + (2 << 7) = 300. Running out of bytes, or ten bytes that all ask for more, clears ok
    // and gives 0.
    std::size_t number() {
        std::size_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos >= bytes.size()) break;
            const auto b = static_cast<std::uint8_t>(bytes[pos++]);
            v |= static_cast<std::size_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    LineEnd end() {
        if (pos >= bytes.size() || static_cast<std::uint8_t>(bytes[pos]) > static_cast<std::uint8_t>(LineEnd::CrLf)) {
            ok = false;
            return LineEnd::Usual;
        }
        return static_cast<LineEnd>(bytes[pos++]);
    }
    std::string_view text() {
        const std::size_t n = number();
        // The length is compared with what is left, not added to pos, since a huge damaged length
        // could wrap around and pass.
        if (!ok || n > bytes.size() - pos) {
            ok = false;
            return {};
        }
        const std::string_view t = bytes.substr(pos, n);
        pos += n;
        return t;
    }
};

}  // namespace

void UndoHistory::putNumber(std::string& out, std::size_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

void UndoHistory::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Steps only fit the text they were recorded on, and changes made while off are not recorded,
    // so the history starts empty at either switch.
    clear();
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    used_ = 0;
    open_ = mergeable_ = pending_ = groupHeld_ = false;
    nextKind_ = StepKind::Other;
    // Current and saved serial become equal, so the text counts as saved after a clear. The group,
    // limit and prospective_ stay.
    currentSerial_ = baseSerial_ = savedSerial_ = 0;
    nextSerial_ = 1;
    pendingBefore_.clear();
    pendingBefore_.shrink_to_fit();
}

// Closes nothing itself: the next boundary sees that the open step has another group and ends it.
void UndoHistory::setGroup(std::uint32_t group) {
    if (group == group_) return;
    group_ = group;
    groupHeld_ = false;
}

void UndoHistory::boundary(const EditorSnapshot& now) {
    nextKind_ = StepKind::Other;
    if (open_ && group_ != 0 && undo_.back().group == group_) {
        undo_.back().after = now;  // the group goes on in the same step
        return;
    }
    closeStep(now);
    // Within a group only the first boundary sets the state before, so undoing the group returns
    // to its very start.
    if (group_ == 0 || !groupHeld_) prospective_ = now;
    groupHeld_ = group_ != 0;
}

void UndoHistory::markSaved() {
    // Later changes would otherwise go into this step under the serial just marked as saved.
    if (open_) closeStep(undo_.back().after);
    groupHeld_ = false;
    savedSerial_ = currentSerial_;
}

void UndoHistory::closeStep(const EditorSnapshot& now) {
    if (!open_) return;
    open_ = false;
    Step& s = undo_.back();
    s.after = now;
    // The cost depends on the string's capacity, so it is taken off before shrinking and added
    // again after.
    used_ -= s.cost();
    s.ops.shrink_to_fit();
    used_ += s.cost();
    mergeable_ = true;
    trim();
}

UndoHistory::Step& UndoHistory::openStep() {
    if (open_) return undo_.back();
    // Joining needs the same kind, line and cursor as the last step left. It is refused right
    // after a save, as the joined step would keep the saved serial for a changed text.
    const bool join = mergeable_ && !undo_.empty() && group_ == 0 && nextKind_ != StepKind::Other &&
                      undo_.back().kind == nextKind_ && undo_.back().oneLine &&
                      undo_.back().serial == currentSerial_ && savedSerial_ != currentSerial_ &&
                      undo_.back().after.cursor == prospective_.cursor &&
                      undo_.back().line == prospective_.cursor.line;
    mergeable_ = false;
    open_ = true;
    if (join) return undo_.back();
    // A new change leaves the undone steps without the text they applied to.
    for (const Step& r : redo_) used_ -= r.cost();
    redo_.clear();
    Step s;
    s.serial = nextSerial_++;
    s.group = group_;
    s.kind = group_ != 0 ? StepKind::Other : nextKind_;
    s.line = prospective_.cursor.line;
    s.before = s.after = prospective_;
    undo_.push_back(std::move(s));
    used_ += undo_.back().cost();
    currentSerial_ = undo_.back().serial;
    return undo_.back();
}

void UndoHistory::trim() {
    // The newest step stays whatever it costs: it is the one the user wants back.
    while (used_ > limit_ && undo_.size() > 1 && !(open_ && undo_.size() == 1)) {
        used_ -= undo_.front().cost();
        // Undoing every step left now ends at the result of the dropped one, not at the text as
        // loaded.
        baseSerial_ = undo_.front().serial;
        undo_.pop_front();
    }
}

void UndoHistory::bufferWillChange(LineIndex line, std::string_view current) {
    // Only the first call keeps a copy; more changes before finishBuffer count as one.
    if (!recording() || pending_) return;
    pending_ = true;
    pendingLine_ = line;
    pendingBefore_.assign(current);
}

void UndoHistory::finishBuffer(std::string_view current) {
    if (!pending_) return;
    pending_ = false;
    if (pendingBefore_ != current) lineChanged(static_cast<std::size_t>(pendingLine_.value()), pendingBefore_, current);
}

namespace {

// The blanks a line ends in: what storing the line may cut off later.
std::string_view trailingBlanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    return s.substr(n);
}

}  // namespace

void UndoHistory::lineChanged(std::size_t line, std::string_view before, std::string_view after) {
    if (!recording() || before == after) return;
    std::size_t head = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    // The tail may not overlap the head: "aa" to "aaa" gives head 2, tail 0 and one inserted "a".
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    Step& s = openStep();
    // A joined run stays one line only while every change is on that line.
    if (s.line.value() != static_cast<std::int32_t>(line)) s.oneLine = false;
    // The line may be stored without its trailing blanks before the step
    // is undone or redone: they come back from the step, tabs as tabs.
    const std::string_view blanksBefore = trailingBlanks(before), blanksAfter = trailingBlanks(after);
    const bool blanks = !blanksBefore.empty() || !blanksAfter.empty();
    used_ -= s.ops.capacity();
    s.ops.push_back(static_cast<char>(blanks ? kChangeBlanks : kChange));
    // Layout after the kind byte: line, head, tail, then the old and new middle, then both
    // trailing blanks if the kind has them, each text with its length first.
    putNumber(s.ops, line);
    putNumber(s.ops, head);
    putNumber(s.ops, tail);
    const std::string_view texts[] = {before.substr(head, before.size() - head - tail),
                                      after.substr(head, after.size() - head - tail), blanksBefore, blanksAfter};
    for (std::size_t k = 0; k < (blanks ? 4u : 2u); ++k) {
        putNumber(s.ops, texts[k].size());
        s.ops.append(texts[k]);
    }
    used_ += s.ops.capacity();
}

void UndoHistory::apply(TextStorage& text, const Step& step, bool backwards) {
    // The operations are read front to back once; undo runs them in reverse.
    std::vector<std::size_t> starts;
    OpReader probe{step.ops};
    while (probe.ok && probe.pos < step.ops.size()) {
        starts.push_back(probe.pos);
        const auto kind = static_cast<std::uint8_t>(step.ops[probe.pos++]);
        if (kind == kChange || kind == kChangeBlanks) {
            probe.number();
            probe.number();
            probe.number();
            for (int k = 0; k < (kind == kChangeBlanks ? 4 : 2); ++k) probe.text();
        } else {
            probe.number();
            const std::size_t n = probe.number();
            for (std::size_t i = 0; i < n && probe.ok; ++i) {
                probe.end();
                probe.text();
            }
        }
    }
    // A step that cannot be read to its end is not replayed at all, rather than in part.
    if (!probe.ok) starts.clear();
    // Makes recording() false, so that changes reported during the replay do not become new steps.
    replaying_ = true;
    text.beginRestore();
    std::vector<TextStorage::RestoredLine> texts;
    std::string joined;
    const auto run = [&](std::size_t at) {
        OpReader r{step.ops, at + 1};
        const auto kind = static_cast<std::uint8_t>(step.ops[at]);
        if (kind == kChange || kind == kChangeBlanks) {
            const std::size_t line = r.number(), head = r.number(), tail = r.number();
            const std::string_view beforeMid = r.text(), afterMid = r.text();
            const std::string_view beforeBlanks = kind == kChangeBlanks ? r.text() : std::string_view{};
            const std::string_view afterBlanks = kind == kChangeBlanks ? r.text() : std::string_view{};
            if (line >= text.recordCount()) return;
            const std::string_view fromMid = backwards ? afterMid : beforeMid, toMid = backwards ? beforeMid : afterMid;
            const std::string_view fromBlanks = backwards ? afterBlanks : beforeBlanks;
            // The line as the step left it: the record, with the trailing
            // blanks a store may have cut since put back (and blanks it
            // kept that the change never saw left out).
            const std::string_view cur = text.recordText(line);
            // Example: "ab  " became "ab  c" (head 4, tail 0), was undone, and the line was then
            // stored as "ab". Redo expects 4 bytes, finds 2, puts back the two blanks and appends
            // "c" at the right place.
            const std::size_t expected = head + fromMid.size() + tail;
            joined.assign(cur);
            if (cur.size() < expected && expected - cur.size() <= fromBlanks.size())
                joined.append(fromBlanks.substr(fromBlanks.size() - (expected - cur.size())));
            else if (cur.size() < expected)
                joined.append(expected - cur.size(), ' ');
            else if (cur.size() > expected && trailingBlanks(cur).size() >= cur.size() - expected)
                joined.resize(expected);
            const std::size_t keepTail = std::min(tail, joined.size());
            std::string result(joined.substr(0, std::min(head, joined.size())));
            result.append(toMid);
            result.append(joined.substr(joined.size() - keepTail));
            text.restoreLine(line, result);
            return;
        }
        const std::size_t line = r.number(), n = r.number();
        // Undoing an insertion erases and undoing an erasure inserts; forwards each does what it
        // says.
        const bool insert = (kind == kInsert) != backwards;
        if (!insert) {
            text.restoreErase(line, n);
            return;
        }
        texts.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const LineEnd end = r.end();
            texts.push_back({r.text(), end});
        }
        text.restoreInsert(line, texts);
    };
    // Each line number holds for the text as it was at that operation, so undo must start from the
    // last one.
    if (backwards)
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) run(*it);
    else
        for (std::size_t at : starts) run(at);
    replaying_ = false;
}

bool UndoHistory::undo(TextStorage& text, EditorSnapshot& state) {
    if (undo_.empty()) return false;
    open_ = mergeable_ = groupHeld_ = false;
    Step s = std::move(undo_.back());
    undo_.pop_back();
    apply(text, s, true);
    state = s.before;
    // Must precede endRestore, whose argument from atSavedText() reads it.
    currentSerial_ = undo_.empty() ? baseSerial_ : undo_.back().serial;
    redo_.push_back(std::move(s));
    text.endRestore(state.cursor.line, !atSavedText());
    return true;
}

bool UndoHistory::redo(TextStorage& text, EditorSnapshot& state) {
    if (redo_.empty()) return false;
    open_ = mergeable_ = groupHeld_ = false;
    Step s = std::move(redo_.back());
    redo_.pop_back();
    apply(text, s, false);
    state = s.after;
    // The step keeps its old serial, so redoing up to the saved step makes the text count as saved
    // again.
    currentSerial_ = s.serial;
    undo_.push_back(std::move(s));
    text.endRestore(state.cursor.line, !atSavedText());
    return true;
}

}  // namespace editor
