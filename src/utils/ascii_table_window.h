// The ASCII table window: a grid of the 256 characters of code page 437 with
// a cursor on the focused one, and a report line with its codes. Ctrl+Alt+C,
// D and G type the character, its decimal or its hexadecimal code into the
// window that was active before.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "tv/window.h"

namespace utils {

// Broadcast by the grid when its cursor moves; infoLong holds the code.
constexpr tv::CommandCode cmAsciiCharFocused{910};
constexpr tv::HelpCtx hcAsciiTable{1049};

class AsciiGrid : public tv::View {
public:
    static constexpr int kColumns = 32, kRows = 8;
    explicit AsciiGrid(const tv::Rect& bounds);

    void draw() override;
    void handleEvent(tv::Event& event) override;

    std::uint8_t current() const { return current_; }
    // Moves the cursor and tells the report line.
    void setCurrent(int code);

private:
    std::uint8_t current_ = 0;
    void insertIntoPrevious(std::uint8_t scan);
};

class AsciiReport : public tv::View {
public:
    explicit AsciiReport(const tv::Rect& bounds);
    void draw() override;
    void handleEvent(tv::Event& event) override;
    std::uint8_t code() const { return code_; }

private:
    std::uint8_t code_ = 0;
};

class AsciiTableWindow : public tv::Window {
public:
    static constexpr int kWidth = 34, kHeight = 12;
    // `onClosed` runs when the window is destroyed, however it is closed.
    AsciiTableWindow(const tv::Rect& bounds, std::function<void()> onClosed);
    ~AsciiTableWindow() override;

    AsciiGrid& grid() const { return *grid_; }
    AsciiReport& report() const { return *report_; }

private:
    AsciiGrid* grid_ = nullptr;
    AsciiReport* report_ = nullptr;
    std::function<void()> onClosed_;
};

// An ASCII table window at the top-left corner of the desktop.
std::unique_ptr<tv::Window> makeAsciiTableWindow(std::function<void()> onClosed);

}  // namespace utils
