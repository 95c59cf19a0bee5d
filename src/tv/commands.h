// Command codes and help contexts: distinct 16-bit numbers. Codes 0 to 255
// can be disabled through a command set; higher codes are always enabled.
#pragma once
#include <bitset>
#include <cstdint>

namespace tv {

enum class CommandCode : std::uint16_t {};
enum class HelpCtx : std::uint16_t {};

constexpr CommandCode command(std::uint16_t v) { return CommandCode{v}; }
constexpr std::uint16_t value(CommandCode c) { return static_cast<std::uint16_t>(c); }
constexpr std::uint16_t value(HelpCtx h) { return static_cast<std::uint16_t>(h); }

// Commands the framework itself knows.
constexpr CommandCode cmNone{0};
constexpr CommandCode cmValid{0};     // asked of views by valid(): may the view be created
constexpr CommandCode cmQuit{1};
constexpr CommandCode cmError{2};
constexpr CommandCode cmMenu{3};
constexpr CommandCode cmClose{4};
constexpr CommandCode cmZoom{5};
constexpr CommandCode cmResize{6};
constexpr CommandCode cmNext{7};
constexpr CommandCode cmPrev{8};
constexpr CommandCode cmHelp{9};
constexpr CommandCode cmOK{10};
constexpr CommandCode cmCancel{11};
constexpr CommandCode cmYes{12};
constexpr CommandCode cmNo{13};
constexpr CommandCode cmDefault{14};
constexpr CommandCode cmCut{20};
constexpr CommandCode cmCopy{21};
constexpr CommandCode cmPaste{22};
constexpr CommandCode cmUndo{23};
constexpr CommandCode cmClear{24};
constexpr CommandCode cmTile{25};
constexpr CommandCode cmCascade{26};

// Broadcasts of the framework.
constexpr CommandCode cmReceivedFocus{50};
constexpr CommandCode cmReleasedFocus{51};
constexpr CommandCode cmCommandSetChanged{52};
constexpr CommandCode cmScrollBarChanged{53};
constexpr CommandCode cmScrollBarClicked{54};
constexpr CommandCode cmSelectWindowNum{55};
constexpr CommandCode cmListItemSelected{56};
constexpr CommandCode cmRecordHistory{57};
constexpr CommandCode cmGrabDefault{61};
constexpr CommandCode cmReleaseDefault{62};
// Asked of a view that failed cmValid: false when it has already told the
// user why (a file it could not read), so no "out of memory" box follows.
constexpr CommandCode cmValidUnreported{63};

constexpr HelpCtx hcNoContext{0};
constexpr HelpCtx hcDragging{1};

// The set of enabled commands among codes 0 to 255.
class CommandSet {
public:
    CommandSet() { bits_.set(); }
    static CommandSet none() { CommandSet s; s.bits_.reset(); return s; }

    bool has(CommandCode c) const { return value(c) > 255 || bits_.test(value(c)); }
    void enable(CommandCode c) { if (value(c) <= 255) bits_.set(value(c)); }
    void disable(CommandCode c) { if (value(c) <= 255) bits_.reset(value(c)); }
    void enable(const CommandSet& s) { bits_ |= s.bits_; }
    void disable(const CommandSet& s) { bits_ &= ~s.bits_; }
    bool operator==(const CommandSet&) const = default;

private:
    std::bitset<256> bits_;
};

}  // namespace tv
