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
    clear();
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    used_ = 0;
    open_ = mergeable_ = pending_ = groupHeld_ = false;
    nextKind_ = StepKind::Other;
    currentSerial_ = baseSerial_ = savedSerial_ = 0;
    nextSerial_ = 1;
    pendingBefore_.clear();
    pendingBefore_.shrink_to_fit();
}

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
    if (group_ == 0 || !groupHeld_) prospective_ = now;
    groupHeld_ = group_ != 0;
}

void UndoHistory::markSaved() {
    if (open_) closeStep(undo_.back().after);
    groupHeld_ = false;
    savedSerial_ = currentSerial_;
}

void UndoHistory::closeStep(const EditorSnapshot& now) {
    if (!open_) return;
    open_ = false;
    Step& s = undo_.back();
    s.after = now;
    used_ -= s.cost();
    s.ops.shrink_to_fit();
    used_ += s.cost();
    mergeable_ = true;
    trim();
}

UndoHistory::Step& UndoHistory::openStep() {
    if (open_) return undo_.back();
    const bool join = mergeable_ && !undo_.empty() && group_ == 0 && nextKind_ != StepKind::Other &&
                      undo_.back().kind == nextKind_ && undo_.back().oneLine &&
                      undo_.back().serial == currentSerial_ && savedSerial_ != currentSerial_ &&
                      undo_.back().after.cursor == prospective_.cursor &&
                      undo_.back().line == prospective_.cursor.line;
    mergeable_ = false;
    open_ = true;
    if (join) return undo_.back();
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
        baseSerial_ = undo_.front().serial;
        undo_.pop_front();
    }
}

void UndoHistory::bufferWillChange(LineIndex line, std::string_view current) {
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

void UndoHistory::lineChanged(std::size_t line, std::string_view before, std::string_view after) {
    if (!recording() || before == after) return;
    Step& s = openStep();
    // A joined run stays one line only while every change is on that line.
    if (s.line.value() != static_cast<std::int32_t>(line)) s.oneLine = false;
    // Both whole texts: the line may have been stored since without its
    // trailing blanks (tabs among them), so a patch against the line as it
    // is then would not give back the bytes.
    used_ -= s.ops.capacity();
    s.ops.push_back(static_cast<char>(kChange));
    putNumber(s.ops, line);
    putNumber(s.ops, before.size());
    s.ops.append(before);
    putNumber(s.ops, after.size());
    s.ops.append(after);
    used_ += s.ops.capacity();
}

void UndoHistory::apply(TextStorage& text, const Step& step, bool backwards) {
    // The operations are read front to back once; undo runs them in reverse.
    std::vector<std::size_t> starts;
    OpReader probe{step.ops};
    while (probe.ok && probe.pos < step.ops.size()) {
        starts.push_back(probe.pos);
        const auto kind = static_cast<std::uint8_t>(step.ops[probe.pos++]);
        if (kind == kChange) {
            probe.number();
            probe.text();
            probe.text();
        } else {
            probe.number();
            const std::size_t n = probe.number();
            for (std::size_t i = 0; i < n && probe.ok; ++i) {
                probe.end();
                probe.text();
            }
        }
    }
    if (!probe.ok) starts.clear();
    replaying_ = true;
    text.beginRestore();
    std::vector<TextStorage::RestoredLine> texts;
    const auto run = [&](std::size_t at) {
        OpReader r{step.ops, at + 1};
        const auto kind = static_cast<std::uint8_t>(step.ops[at]);
        if (kind == kChange) {
            const std::size_t line = r.number();
            const std::string_view before = r.text(), after = r.text();
            if (line < text.recordCount()) text.restoreLine(line, backwards ? before : after);
            return;
        }
        const std::size_t line = r.number(), n = r.number();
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
    currentSerial_ = s.serial;
    undo_.push_back(std::move(s));
    text.endRestore(state.cursor.line, !atSavedText());
    return true;
}

}  // namespace editor
