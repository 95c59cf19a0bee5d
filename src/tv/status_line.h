// The bottom line: keys that send commands, chosen by the focused view's help
// context, and a hint text for that context.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tv/view.h"

namespace tv {

struct StatusItem {
    std::string text;   // "~F1~ Help"; an empty text is a key without a label
    KeyCode key = term::kbNoKey;
    CommandCode command = cmNone;
};

// The keys shown while the help context lies in [min, max].
struct StatusDef {
    std::uint16_t min = 0;
    std::uint16_t max = 0xFFFF;
    std::vector<StatusItem> items;
};

class StatusLine : public View {
public:
    StatusLine(const Rect& bounds, std::vector<StatusDef> defs);

    void draw() override;
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    // Chooses the keys and hint for the focused view's help context; redraws
    // only when they changed. Called on every idle pass.
    virtual void update();
    // The hint for a help context, empty for none.
    virtual std::string hint(HelpCtx ctx) const;
    std::function<std::string(HelpCtx)> hintProvider;
    void setDefs(std::vector<StatusDef> defs);

protected:
    std::vector<StatusDef> defs_;
    const StatusDef* items_ = nullptr;
    HelpCtx shownCtx_ = hcNoContext;
    std::string shownHint_;
    void findItems();
};

}  // namespace tv
