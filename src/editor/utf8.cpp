#include "editor/utf8.h"

#include "term/cell.h"
#include "term/unicode.h"

namespace editor {

int codePointWidth(char32_t cp) {
    // A mark without a base is drawn on its own (see glyphOf): one cell.
    return term::charWidth(cp) == 2 ? 2 : 1;
}

char32_t glyphOf(const text::Utf8Char& c) {
    if (!c.valid || c.cp < 0x20 || c.cp == 0x7F) return term::cp437ToUnicode(static_cast<std::uint8_t>(c.cp));
    if (c.cp < 0x80) return c.cp;
    if (c.cp < 0xA0) return 0xFFFD;                // C1 controls
    if (term::isZeroWidth(c.cp)) return 0x25CC;  // a mark on its own: dotted circle
    return c.cp;
}

}  // namespace editor
