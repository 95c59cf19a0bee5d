// Random key sequences against an editor without a screen: after every key
// the editor's invariants must hold (cursor inside the text and never inside
// a character, block corners ordered, line buffer within its limit, every
// line within the line limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/editor_core.h"
#include "term/keys.h"
#include "support/editor_hosts.h"

using namespace editor;

namespace {

const term::KeyCode kKeys[] = {
    term::kbLeft, term::kbRight, term::kbUp, term::kbDown, term::kbHome, term::kbEnd, term::kbPgUp,
    term::kbPgDn, term::kbCtrlLeft, term::kbCtrlRight, term::kbCtrlPgUp, term::kbCtrlPgDn, term::kbCtrlHome,
    term::kbCtrlEnd, term::kbEnter, term::kbBack, term::kbDel, term::kbTab, term::kbIns, term::kbCtrlBack,
    term::kbCtrlA, term::kbCtrlB, term::kbCtrlC, term::kbCtrlE, term::kbCtrlH, term::kbCtrlK, term::kbCtrlN,
    term::kbCtrlO, term::kbCtrlQ, term::kbCtrlT, term::kbCtrlV, term::kbCtrlW, term::kbCtrlY,
    term::kbCtrlLBracket, term::kbCtrlRBracket, term::kbCtrlBackslash, term::kbCtrlDel,
    term::KeyCode{'B'}, term::KeyCode{'K'}, term::KeyCode{'C'}, term::KeyCode{'V'}, term::KeyCode{'Y'},
    term::KeyCode{'T'}, term::KeyCode{'L'}, term::KeyCode{'G'}, term::KeyCode{'J'}, term::KeyCode{'H'},
    term::KeyCode{'1'}, term::KeyCode{'D'}, term::KeyCode{'S'}, term::KeyCode{'[' }, term::KeyCode{']'},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Characters to type: ASCII, a space, a two-byte, a wide and a four-byte one.
const char32_t kChars[] = {U'a', U'_', U' ', U'/', U';', U'\u00E9', U'\u6F22', U'\U0001F600'};

void check(const EditorCore& ed) {
    if (!ed.invariantsHold()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    EditorContext ctx;
    ctx.settings.flags |= (data[0] & 1) ? efBackspaceUnindents : 0;
    ctx.settings.flags |= (data[0] & 2) ? efTabCharacters : 0;
    ctx.settings.sourceKind = (data[0] >> 2) & 1;
    testsupport::NoView events;
    EditorCore ed(ctx, events);
    ed.setViewSize(20 + data[0] % 40, 3 + data[0] % 20);
    // The first part of the input is the text, the rest the keys.
    const std::size_t textLen = std::min<std::size_t>(data[1] * 4u, size - 2);
    ed.loadText(std::string(reinterpret_cast<const char*>(data + 2), textLen));
    check(ed);
    EditorCore other(ctx, events);  // a second editor for moves and copies between two
    for (std::size_t i = 2 + textLen; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 2 * kKeyCount) {
            ed.processKey({kKeys[b % kKeyCount], static_cast<std::uint8_t>(b >= kKeyCount ? term::modShift : 0), 0});
        } else if (b < 2 * kKeyCount + 8) {
            const char32_t c = kChars[b - 2 * kKeyCount];
            ed.processKey({term::KeyCode{static_cast<std::uint16_t>(c < 0x80 ? c : 0)}, 0, c});
        } else if (b < 2 * kKeyCount + 12 && i + 1 < size) {
            // A paste of the next few input bytes, invalid UTF-8 included.
            ++i;
            const std::size_t n = std::min<std::size_t>(data[i] % 16, size - i - 1);
            ed.pasteText(std::string(reinterpret_cast<const char*>(data + i + 1), n));
            i += n;
        } else if (b < 2 * kKeyCount + 14) {
            EditorCore::insertFrom(other, b & 1, ed);
            check(other);
        } else if (b < 2 * kKeyCount + 16) {
            EditorCore::insertFrom(ed, b & 1, other);
            check(other);
        } else if (b == 255) {
            ed.setCursorPos(Column{data[i - 1] * 4}, LineIndex{data[i - 1]}, bmNone);
        } else {
            // A raw byte typed, as the ASCII table types it.
            ed.processKey({term::KeyCode{static_cast<std::uint16_t>(b)}, 0, 0});
        }
        check(ed);
    }
    return 0;
}
