/*
 * Changes a hit that a search step has marked as the block, and runs the replace dialog.
 * replaceCommand loads the dialog from the settings, stores the answers back and hands over to
 * doSearch, which calls replaceFound for the occurrences accepted. replaceFound leaves searchPos
 * where the next step begins.
 */
#include "editor/replace.h"

#include "editor/columns.h"

namespace editor {

bool replaceFound(EditorCore& core, SearchSettings& settings) {
    TextStorage& text = core.text();
    const Block found = core.block();
    const LineIndex line = found.start.line;
    // curText reads the current line, so the hit's line has to be current before byte offsets are
    // taken from it.
    if (text.curLine() != line) core.setCursorPos(found.start.col, line, bmNone);
    const int tab = text.tabSize;
    const std::string_view cur = text.curText();
    const ByteOffset at = byteAtColumn(cur, found.start.col, tab);
    const ByteOffset end = byteAtColumn(cur, found.end.col, tab);
    const ByteOffset length = end - at;

    if (settings.operation == ReplaceOperation::Replace) {
        // One change of the line's bytes: it fits as a whole or not at all,
        // so a refused insertion never loses the found text.
        const std::string& with = settings.replaceText;
        // The column behind the new text is measured on the line up to that point, because a tab's
        // width depends on where it starts: after 3 columns, with a tab size of 8, a tab as the
        // new text ends at column 8.
        std::string probe(prefix(cur, at));
        probe += with;
        const Column after = columnWidth(probe, tab);
        if (after > kMaxColumns || !text.replaceInBuffer(at, length, with)) {
            text.beep();
            // The search goes on after the text it could not replace, so that
            // replace all does not find the same place again forever.
            core.setCursorPos(found.end.col, line, bmNone);
            settings.searchPos = {found.end.col, line};
            return false;
        }
        text.markChanged();
        text.requestRedraw(kRedrawLine);
        core.setCursorPos(after, line, bmNone);
        settings.searchPos = {after, line};
        return true;
    }
    std::string bytes(suffixFrom(cur, at).substr(0, static_cast<std::size_t>(length.value())));
    const bool upper = settings.operation == ReplaceOperation::Upper;
    for (char& c : bytes) {
        // Upper and lower case ASCII letters lie 32 apart. The byte length stays the same, so the
        // searchPos that searchStep set behind the hit still holds; bytes of other letters are
        // left alone.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    core.setCursorPos(found.start.col, line, bmNone);
    text.replaceInBuffer(at, length, bytes);
    text.markChanged();
    text.requestRedraw(kRedrawLine);
    return true;
}

void replaceCommand(EditorCore& core, SearchSettings& settings, const SearchUi& ui) {
    ReplaceDialogRecord rec;
    if (core.context().settings.has(efFindWordAtCursor)) {
        rec.findText = limitSearchText(wordAtCursor(core));
        settings.findText = rec.findText;
    } else {
        rec.findText = settings.findText;
    }
    rec.newText = settings.replaceText;
    rec.options = static_cast<std::uint16_t>(settings.options);
    rec.operation = static_cast<std::uint16_t>(settings.operation);
    rec.direction = settings.direction;
    rec.scope = settings.scope;
    rec.origin = settings.origin;
    const tv::CommandCode answer = core.context().ask(DialogCode::Replace, &rec);
    if (answer == tv::cmCancel) return;
    const auto scope = static_cast<std::uint8_t>(rec.scope), origin = static_cast<std::uint8_t>(rec.origin);
    // A range that cannot be used ends the command before the dialog's answers are stored.
    if (!prepareRange(core, settings, scope, origin)) return;
    settings.findText = limitSearchText(rec.findText);
    settings.replaceText = limitSearchText(rec.newText);
    settings.operation = rec.operation <= 2 ? static_cast<ReplaceOperation>(rec.operation) : ReplaceOperation::Replace;
    settings.options = rec.options | soReplace;
    // Replace all comes from the button pressed and lasts for one command; it is cleared again
    // after the search, so it does not stay in the shared settings.
    settings.options &= ~static_cast<std::uint32_t>(soReplaceAll);
    if (answer == cmd::ReplaceAll) settings.options |= soReplaceAll;
    settings.direction = static_cast<std::uint8_t>(rec.direction);
    settings.scope = scope;
    settings.origin = origin;
    doSearch(core, settings, ui);
    settings.options &= ~static_cast<std::uint32_t>(soReplaceAll);
}

}  // namespace editor
