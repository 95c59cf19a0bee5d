// The bottom line: keys that send commands, chosen by the focused view's help
// context, or, when that context has a hint, a bar and the hint instead.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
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
    // Keys of the current context's items and clicks on the drawn items
    // become the items' commands (when enabled). The program hands keys and
    // clicks to the status line before anything else, during modal loops too.
    void handleEvent(Event& event) override;
    Palette getPalette() const override;
    // Chooses the keys and hint for the focused view's help context; redraws
    // only when they changed. Called on every idle pass.
    virtual void update();
    // The hint for a help context, empty for none.
    virtual std::string hint(HelpCtx ctx) const;
    std::function<std::string(HelpCtx)> hintProvider;
    void setDefs(std::vector<StatusDef> defs);
    // Items drawn (and clickable) instead of the context's; the keys that
    // answer stay the context's. std::nullopt goes back to the context's.
    void setShownItems(std::optional<std::vector<StatusItem>> items);

    // A short note shown in place of the keys and hint until the next key
    // press or click ("No help topic for ..."), or until `until` when given;
    // empty takes it away.
    void showNote(std::string text, std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);
    const std::string& note() const { return note_; }

    HelpCtx shownContext() const { return shownCtx_; }
    const std::string& shownHint() const { return shownHint_; }
    // The drawn item under a column, or null.
    const StatusItem* itemAt(int x) const;

protected:
    std::vector<StatusDef> defs_;
    const StatusDef* items_ = nullptr;
    HelpCtx shownCtx_ = hcNoContext;
    std::string shownHint_;
    std::optional<std::vector<StatusItem>> shownItems_;
    std::string note_;
    std::optional<std::chrono::steady_clock::time_point> noteUntil_;
    void findItems();
    const std::vector<StatusItem>* drawnItems() const;
};

}  // namespace tv
