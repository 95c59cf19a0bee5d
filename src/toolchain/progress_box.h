// The box drawn while a build tool runs: what is built, the counts of
// warnings and errors, and a status row. It uses fixed colours (white frame
// on light grey, black text, white status on blue) and has a shadow.
#pragma once
#include <optional>
#include <string>

#include "toolchain/message_table.h"
#include "term/keys.h"
#include "tv/group.h"

namespace toolchain {

class ProgressBox : public tv::Group {
public:
    // `compiling` chooses the words of a C step. The box is centred on a
    // screen of `screen` size (on 80 x 25 at the designed place).
    ProgressBox(tv::Point screen, StepMode mode, bool compiling, const std::string& mainFile,
                const std::string& sourceOrObjects);

    void setCounts(int warnings, int errors);
    // Several steps at once: "Assembling: n of N" and, on the row below,
    // the files in work.
    void setProgress(std::size_t n, std::size_t total, const std::string& inWork);
    void setStatus(std::string status);
    // ":" and "Press any key" on the status row.
    void showKeyPrompt();
    // "Warnings : ENTER = Run" on the status row of a link box.
    void showLinkWarningsPrompt();

    // Runs the box modally until a key or a mouse button. With `swallow` the
    // key is used up; without, only Space and Enter are, and any other key
    // goes on to the editor. Returns the key, or none for a mouse button.
    std::optional<term::KeyCode> waitForKey(bool swallow);

    void draw() override;
    bool paintsBackground() const override { return true; }
    void handleEvent(tv::Event& event) override;

    static constexpr int kAssembleWidth = 55, kLinkWidth = 57, kHeight = 12;

private:
    StepMode mode_;
    std::string title_, line1_, line2_, line3_;
    int warnings_ = 0, errors_ = 0;
    std::string status_;
    bool swallow_ = false;
    std::optional<term::KeyCode> key_;
    bool final_ = false, keyPrompt_ = false, warningsPrompt_ = false;
};

// The last `count` characters of a UTF-8 text.
std::string lastChars(const std::string& text, std::size_t count);

}  // namespace toolchain
