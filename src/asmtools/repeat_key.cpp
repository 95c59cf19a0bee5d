/*
 * Asks for a count, reads one more event as the key to repeat, and inserts that key's bytes at the
 * cursor as one update. Cancel, an unusable count or a key without text leaves the document
 * unchanged, and the cursor hidden at the start is shown again on each of these paths.
 */
#include "text/utf8.h"
#include "asmtools/repeat_key.h"

#include "asmtools/asm_editor.h"
#include "asmtools/goto_line.h"
#include "editor/utf8.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"

namespace asmtools {

// The dialog owns the input line; `input` is only a borrowed pointer and dies with the dialog.
std::unique_ptr<tv::Dialog> makeRepeatKeyDialog(tv::InputLine*& input) {
    auto d = std::make_unique<tv::Dialog>(tv::Rect(0, 0, 30, 8), "Repeat Key");
    d->options |= tv::ofCentered;
    input = d->add(std::make_unique<tv::InputLine>(tv::Rect(10, 3, 15, 4), 3));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 3, 9, 4), "~T~imes ", input));
    d->add(std::make_unique<tv::Button>(tv::Rect(3, 5, 13, 7), "O~k~", tv::cmOK, tv::bfDefault));
    d->add(std::make_unique<tv::Button>(tv::Rect(15, 5, 25, 7), "Cancel", tv::cmCancel, tv::bfNormal));
    input->select();
    return d;
}

// The code point takes precedence over the character code. Unicode 0xE9 gives the two bytes C3 A9,
// whereas charCode 0xE9 with unicode 0 gives the single byte E9.
std::string repeatKeyText(std::uint8_t charCode, char32_t unicode) {
    if (unicode >= 0x80) {
        char out[4];
        const int n = text::encodeUtf8(unicode, out);
        return std::string(out, static_cast<std::size_t>(n));
    }
    const char32_t c = unicode != 0 ? unicode : charCode;
    if (c == '\t' || (c >= 0x20 && c < 0x7F)) return std::string(1, static_cast<char>(c));
    // Bytes 128-255 without a code point: the byte itself, as a DOS file holds it.
    if (c >= 0x80 && c <= 0xFF) return std::string(1, static_cast<char>(c));
    return {};
}

void repeatKey(AsmEditor& editor) {
    tv::Program* program = editor.program();
    if (!program) return;
    editor.hideCursor();
    tv::InputLine* input = nullptr;
    auto dialog = makeRepeatKeyDialog(input);
    const tv::CommandCode answer = program->execView(*dialog);
    const std::optional<int> count = answer == tv::cmOK ? parseRepeatCount(input->data()) : std::nullopt;
    // The count has been read by now. Destroying the dialog here takes it away before the key is
    // awaited and leaves `input` dangling.
    dialog.reset();
    if (count) {
        tv::Event key;
        editor.keyEvent(key);
        const std::string bytes =
            key.what == tv::evKeyDown ? repeatKeyText(key.key.charCode(), key.key.unicode) : std::string();
        if (!bytes.empty()) {
            editor::EditorCore& core = editor.core();
            editor::TextStorage& text = core.text();
            const editor::TextPos at = core.cursor();
            editor.beginUpdate();
            // Each copy goes in at the same column and pushes the earlier ones right. The loop
            // ends at the first refused insertion, so the cursor must be placed by this number and
            // not by the requested count.
            int inserted = 0;
            while (inserted < *count && text.insertText(bytes, at.col)) ++inserted;
            // The cursor goes right past the copies, never into a character.
            const editor::Column step = editor::columnWidth(bytes, text.tabSize);
            // Works in display columns, not bytes: five copies of a one-column character at column
            // 10 put the cursor at 15, however many bytes each copy takes.
            const editor::Column target{at.col.value() + step.value() * inserted};
            editor.setCursorPos(editor::min(target, editor::kMaxColumns - editor::Column{1}), at.line);
            editor.keepCursorVisible(false);
            editor.requestRedraw(editor::kRedrawLine);
            editor.endUpdate();
        }
    }
    editor.showCursor();
}

}  // namespace asmtools
