// Named key codes: the PC BIOS keyboard codes (scan code high byte, character
// low byte) that key events carry, plus helpers that build the codes of
// Ctrl/Alt letters and plain characters as a US keyboard gives them.
#pragma once
#include <cstdint>

#include "term/input_event.h"

namespace term {

// --- Alt + letters, digits and the two keys beside them ----------------------
constexpr KeyCode kbAltQ{0x1000}, kbAltW{0x1100}, kbAltE{0x1200}, kbAltR{0x1300},
    kbAltT{0x1400}, kbAltY{0x1500}, kbAltU{0x1600}, kbAltI{0x1700}, kbAltO{0x1800},
    kbAltP{0x1900}, kbAltA{0x1E00}, kbAltS{0x1F00}, kbAltD{0x2000}, kbAltF{0x2100},
    kbAltG{0x2200}, kbAltH{0x2300}, kbAltJ{0x2400}, kbAltK{0x2500}, kbAltL{0x2600},
    kbAltZ{0x2C00}, kbAltX{0x2D00}, kbAltC{0x2E00}, kbAltV{0x2F00}, kbAltB{0x3000},
    kbAltN{0x3100}, kbAltM{0x3200};
constexpr KeyCode kbAlt1{0x7800}, kbAlt2{0x7900}, kbAlt3{0x7A00}, kbAlt4{0x7B00},
    kbAlt5{0x7C00}, kbAlt6{0x7D00}, kbAlt7{0x7E00}, kbAlt8{0x7F00}, kbAlt9{0x8000},
    kbAlt0{0x8100};
constexpr KeyCode kbAltMinus{0x8200}, kbAltEqual{0x8300};
constexpr KeyCode kbAltSpace{0x0200};
// Alt+Backspace as the editor's key map binds it.
constexpr KeyCode kbAltBack{0x0800};
// The code the key-name table gives "ALTBACK": no key produces it, so a menu
// entry with that hot key is reached through the menu only.
constexpr KeyCode kbAltBackName{0xFFFF};
constexpr KeyCode kbAltEsc{0x0100}, kbAltEnter{0x1C00}, kbAltTab{0xA500};
constexpr KeyCode kbAltLBracket{0x1A00}, kbAltRBracket{0x1B00}, kbAltSemicolon{0x2700},
    kbAltQuote{0x2800}, kbAltBackquote{0x2900}, kbAltBackslash{0x2B00},
    kbAltComma{0x3300}, kbAltPeriod{0x3400}, kbAltSlash{0x3500};

// --- Ctrl + letters and punctuation ------------------------------------------
constexpr KeyCode kbCtrlA{0x1E01}, kbCtrlB{0x3002}, kbCtrlC{0x2E03}, kbCtrlD{0x2004},
    kbCtrlE{0x1205}, kbCtrlF{0x2106}, kbCtrlG{0x2207}, kbCtrlH{0x2308}, kbCtrlI{0x1709},
    kbCtrlJ{0x240A}, kbCtrlK{0x250B}, kbCtrlL{0x260C}, kbCtrlM{0x320D}, kbCtrlN{0x310E},
    kbCtrlO{0x180F}, kbCtrlP{0x1910}, kbCtrlQ{0x1011}, kbCtrlR{0x1312}, kbCtrlS{0x1F13},
    kbCtrlT{0x1414}, kbCtrlU{0x1615}, kbCtrlV{0x2F16}, kbCtrlW{0x1117}, kbCtrlX{0x2D18},
    kbCtrlY{0x1519}, kbCtrlZ{0x2C1A};
constexpr KeyCode kbCtrlLBracket{0x1A1B}, kbCtrlRBracket{0x1B1D}, kbCtrlBackslash{0x2B1C},
    kbCtrlAt{0x0300}, kbCtrlCaret{0x071E}, kbCtrlUnderscore{0x0C1F};

// --- Editing keys ------------------------------------------------------------
constexpr KeyCode kbEsc{0x011B}, kbEnter{0x1C0D}, kbCtrlEnter{0x1C0A}, kbBack{0x0E08},
    kbCtrlBack{0x0E7F}, kbTab{0x0F09}, kbShiftTab{0x0F00}, kbCtrlTab{0x9400},
    kbSpace{0x3920};
constexpr KeyCode kbGrayMinus{0x4A2D}, kbGrayPlus{0x4E2B}, kbGrayStar{0x372A},
    kbCtrlPrtSc{0x7200};

// --- Cursor keys -------------------------------------------------------------
constexpr KeyCode kbHome{0x4700}, kbUp{0x4800}, kbPgUp{0x4900}, kbLeft{0x4B00},
    kbRight{0x4D00}, kbEnd{0x4F00}, kbDown{0x5000}, kbPgDn{0x5100}, kbIns{0x5200},
    kbDel{0x5300};
constexpr KeyCode kbCtrlLeft{0x7300}, kbCtrlRight{0x7400}, kbCtrlEnd{0x7500},
    kbCtrlPgDn{0x7600}, kbCtrlHome{0x7700}, kbCtrlPgUp{0x8400}, kbCtrlUp{0x8D00},
    kbCtrlDown{0x9100};
// The clipboard keys have codes of their own, below every scan code, since the
// keyboard gives Shift+Ins and Shift+Del the codes of Ins and Del.
constexpr KeyCode kbCtrlIns{0x0400}, kbShiftIns{0x0500}, kbCtrlDel{0x0600},
    kbShiftDel{0x0700};
constexpr KeyCode kbAltHome{0x9700}, kbAltUp{0x9800}, kbAltPgUp{0x9900}, kbAltLeft{0x9B00},
    kbAltRight{0x9D00}, kbAltEnd{0x9F00}, kbAltDown{0xA000}, kbAltPgDn{0xA100},
    kbAltIns{0xA200}, kbAltDel{0xA300};

// --- Function keys -----------------------------------------------------------
constexpr KeyCode kbF1{0x3B00}, kbF2{0x3C00}, kbF3{0x3D00}, kbF4{0x3E00}, kbF5{0x3F00},
    kbF6{0x4000}, kbF7{0x4100}, kbF8{0x4200}, kbF9{0x4300}, kbF10{0x4400},
    kbF11{0x8500}, kbF12{0x8600};
constexpr KeyCode kbShiftF1{0x5400}, kbShiftF2{0x5500}, kbShiftF3{0x5600},
    kbShiftF4{0x5700}, kbShiftF5{0x5800}, kbShiftF6{0x5900}, kbShiftF7{0x5A00},
    kbShiftF8{0x5B00}, kbShiftF9{0x5C00}, kbShiftF10{0x5D00}, kbShiftF11{0x8700},
    kbShiftF12{0x8800};
constexpr KeyCode kbCtrlF1{0x5E00}, kbCtrlF2{0x5F00}, kbCtrlF3{0x6000}, kbCtrlF4{0x6100},
    kbCtrlF5{0x6200}, kbCtrlF6{0x6300}, kbCtrlF7{0x6400}, kbCtrlF8{0x6500},
    kbCtrlF9{0x6600}, kbCtrlF10{0x6700}, kbCtrlF11{0x8900}, kbCtrlF12{0x8A00};
constexpr KeyCode kbAltF1{0x6800}, kbAltF2{0x6900}, kbAltF3{0x6A00}, kbAltF4{0x6B00},
    kbAltF5{0x6C00}, kbAltF6{0x6D00}, kbAltF7{0x6E00}, kbAltF8{0x6F00}, kbAltF9{0x7000},
    kbAltF10{0x7100}, kbAltF11{0x8B00}, kbAltF12{0x8C00};

// Function key n (1..12) with the given modifiers (Shift, Ctrl or Alt; the
// first of Alt, Ctrl, Shift wins). kbNoKey for n outside 1..12.
KeyCode functionKey(int n, std::uint8_t mods = modNone);

// Scan code of an ASCII character on a US keyboard (the key that types it),
// 0 for characters no key types.
std::uint8_t scanCodeOf(char c);

// Ctrl with a letter (either case) or with @ [ \ ] ^ _: the code the
// keyboard gives, e.g. ctrlKey('K') == 0x250B. kbNoKey for other characters.
KeyCode ctrlKey(char letter);

// Alt with a letter (either case), a digit, '-' or '=': e.g. altKey('x') ==
// 0x2D00, altKey('1') == 0x7800. kbNoKey for other characters.
KeyCode altKey(char letter);

// The upper-case letter or the digit of an Alt+letter or Alt+digit code,
// 0 for any other code.
char altKeyLetter(KeyCode code);

// A plain key press that types `c`: scan code and character, e.g.
// charKey('a') == 0x1E61. Characters without a key (bytes 0x80 and above)
// get scan code 0 and the byte as character.
KeyCode charKey(char c);

}  // namespace term
