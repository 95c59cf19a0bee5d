/*
 * Translates key presses into editor commands, one key per call, with two-key sequences carried
 * over by the caller's state variable. mapKey normalises the key, picks a table by the state,
 * clears the state and takes the first matching entry. A prefix entry sets the state again, so the
 * same variable must be passed for the next key.
 */
#include "editor/key_maps.h"

#include <array>

#include "tv/command_codes.h"

namespace editor {

namespace {

// Entries hold plain numbers so that prefix codes can stand beside command codes in one table.
constexpr std::uint16_t k(tv::CommandCode c) { return tv::value(c); }

// Keys sharing a character need their scan code to be told apart: 0x2308 hides the selection while
// 0x0E08, also character 8, is backspace. The first match wins, so an earlier entry hides a later
// one for the same key.
constexpr std::array<KeyMapEntry, 51> kMain{{
    {0x0001, k(cmd::SelectAll)}, {0x0002, k(cmd::DelStart)}, {0x0003, k(cmd::DupChar)},
    {0x0004, k(cmd::CharRight)}, {0x0005, k(cmd::DelEnd)}, {0x0006, k(cmd::WordRight)},
    {0x0007, k(cmd::SchedulerResetMode)}, {0x2308, k(cmd::HideSelect)},
    {0x1709, k(cmd::Nothing527)}, {0x000A, k(cmd::JumpToDestination)}, {0x000B, kPrefixK},
    {0x000C, k(cmd::SearchAgain)}, {0x000D, k(cmd::NewLine)}, {0x000E, k(cmd::OpenLine)},
    {0x000F, k(cmd::IndentMode)}, {0x0011, kPrefixQ}, {0x0012, k(cmd::PageUp)},
    {0x0013, k(cmd::ToggleScheduler)}, {0x0014, k(cmd::DelWord)}, {0x0015, k(cmd::Nothing528)},
    {0x0016, k(cmd::InsMode)}, {0x1117, k(cmd::ToggleColumn)}, {0x0018, k(cmd::LineDown)},
    {0x0019, k(cmd::DelLine)}, {0x1A1B, k(cmd::UpperWord)}, {0x1B1D, k(cmd::LowerWord)},
    {0x2B1C, k(cmd::CapitaliseWord)}, {0x0E08, k(cmd::BackSpace)}, {0x0800, k(cmd::EditUndo)},
    {0x4B00, k(cmd::CharLeft)}, {0x4D00, k(cmd::CharRight)}, {0x7300, k(cmd::WordLeft)},
    {0x7400, k(cmd::WordRight)}, {0x4700, k(cmd::LineStart)}, {0x4F00, k(cmd::LineEnd)},
    {0x4800, k(cmd::LineUp)}, {0x5000, k(cmd::LineDown)}, {0x4900, k(cmd::PageUp)},
    {0x5100, k(cmd::PageDown)}, {0x8400, k(cmd::TextStart)}, {0x7600, k(cmd::TextEnd)},
    {0x5200, k(cmd::InsMode)}, {0x5300, k(cmd::DelChar)}, {0x0500, k(cmd::EditPaste)},
    {0x0700, k(cmd::EditCut)}, {0x0400, k(cmd::EditCopy)}, {0x0600, k(cmd::EditClear)},
    {0x0E7F, k(cmd::DelWordLeft)}, {0x7700, k(cmd::WindowTop)}, {0x7500, k(cmd::WindowBottom)},
    {0x8100, k(cmd::LocalMenu)},
}};

// Ctrl+Q U (upper-case word) is there for terminals that cannot send Ctrl+[,
// which is the Esc byte.
constexpr std::array<KeyMapEntry, 22> kQuick{{
    {'U', k(cmd::UpperWord)},
    {'A', k(cmd::SearchReplace)}, {'B', k(cmd::GoBlockStart)}, {'C', k(cmd::TextEnd)},
    {'D', k(cmd::LineEnd)}, {'F', k(cmd::SearchFind)}, {'H', k(cmd::DelStart)},
    {'K', k(cmd::GoBlockEnd)}, {'M', k(cmd::SearchClearBookmark)}, {'O', k(cmd::OpenFileAtCursor)},
    {'R', k(cmd::TextStart)}, {'S', k(cmd::LineStart)}, {'Y', k(cmd::DelEnd)},
    {'0', k(cmd::JumpToBookmark0)}, {'1', k(cmd::jumpToBookmark(1))},
    {'2', k(cmd::jumpToBookmark(2))}, {'3', k(cmd::jumpToBookmark(3))},
    {'4', k(cmd::jumpToBookmark(4))}, {'5', k(cmd::jumpToBookmark(5))},
    {'6', k(cmd::jumpToBookmark(6))}, {'7', k(cmd::jumpToBookmark(7))},
    {'8', k(cmd::jumpToBookmark(8))},
}};

// Ctrl+K P pastes from the clipboard in every terminal: several keep
// Shift+Ins for their own paste.
constexpr std::array<KeyMapEntry, 28> kBlock{{
    {'P', k(cmd::EditPaste)},
    {'B', k(cmd::StartSelect)}, {'C', k(cmd::CopyBlock)}, {'G', k(cmd::EditBlockComment)},
    {'H', k(cmd::HideSelect)}, {'I', k(cmd::Nothing527)}, {'J', k(cmd::EditBlockUncomment)},
    {'K', k(cmd::EndSelect)}, {'R', k(cmd::ReadBlock)}, {'T', k(cmd::MarkWord)},
    {'L', k(cmd::MarkLine)}, {'U', k(cmd::Nothing528)}, {'V', k(cmd::MoveBlock)},
    {'W', k(cmd::WriteBlock)}, {'Y', k(cmd::EditClear)}, {'Z', k(cmd::EditRedo)}, {'0', k(cmd::SearchPlaceBookmark0)},
    {'1', k(cmd::placeBookmark(1))}, {'2', k(cmd::placeBookmark(2))},
    {'3', k(cmd::placeBookmark(3))}, {'4', k(cmd::placeBookmark(4))},
    {'5', k(cmd::placeBookmark(5))}, {'6', k(cmd::placeBookmark(6))},
    {'7', k(cmd::placeBookmark(7))}, {'8', k(cmd::placeBookmark(8))},
    {'9', k(cmd::SearchPlaceBookmark9)}, {0x1A5B, k(cmd::UpperBlock)}, {0x1B5D, k(cmd::LowerBlock)},
}};

}  // namespace

// Any state but the two prefixes gets the main map. The spans view static tables and stay valid
// for the whole run.
std::span<const KeyMapEntry> keyMap(PrefixState state) {
    switch (state) {
    case PrefixState::CtrlQ: return kQuick;
    case PrefixState::CtrlK: return kBlock;
    default: return kMain;
    }
}

KeyMapping mapKey(term::KeyCode code, std::uint8_t mods, PrefixState& state) {
    std::uint16_t key = term::value(code);
    std::uint8_t scan = static_cast<std::uint8_t>(key >> 8);
    std::uint8_t ch = static_cast<std::uint8_t>(key & 0xFF);
    // Shift with a keypad key acts as the cursor key.
    if ((mods & term::modShift) && scan >= 71 && scan <= 81) ch = 0;
    // Remembered now because state is cleared before the matching below needs it.
    const bool prefixed = state != PrefixState::None;
    if (prefixed) {
        // Ctrl+K Ctrl+B, Ctrl+K b and Ctrl+K B are the same.
        if (ch >= 1 && ch <= 26) ch = static_cast<std::uint8_t>(ch + 64);
        else if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 32);
    }
    // Rebuilt since the character may have changed: a shifted keypad 4 arriving as 0x4B34 becomes
    // 0x4B00 and finds CharLeft. After a prefix, character 2 (Ctrl+B) and 'b' (98) both become 66,
    // 'B', the form the tables use.
    key = static_cast<std::uint16_t>((scan << 8) | ch);
    // The map must be chosen before the state is cleared. Clearing it ahead of the search means
    // that an unknown second key also ends the prefix.
    const auto map = keyMap(state);
    state = PrefixState::None;
    for (const KeyMapEntry& e : map) {
        // Small entries compare the character alone, whatever the scan code. The test for 0 keeps
        // cursor and function keys, which carry no character, from matching an entry whose key is
        // 0.
        bool match = e.key < 256 ? (ch == e.key && ch != 0) : key == e.key;
        // A terminal may deliver [ and ] after a prefix without their scan code.
        if (!match && prefixed && e.key >= 256 && scan == 0) match = ch == (e.key & 0xFF);
        if (!match) continue;
        // No command is reported yet; the next call looks in the prefix's own table.
        if (e.command == kPrefixQ) { state = PrefixState::CtrlQ; return {KeyMapping::Kind::Prefix, 0}; }
        if (e.command == kPrefixK) { state = PrefixState::CtrlK; return {KeyMapping::Kind::Prefix, 0}; }
        return {KeyMapping::Kind::Command, e.command};
    }
    // Nothing matched: the kind is None, and the key has been used up as far as the prefix is
    // concerned.
    return {};
}

}  // namespace editor
