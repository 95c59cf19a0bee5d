// The root of a view tree: owns the terminal connection, the event queue,
// the command set, the desktop, menu bar and status line, and composes every
// view's surface onto the screen once per pass through the event loop.
#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "term/terminal.h"
#include "tv/group.h"

namespace tv {

class Desktop;
class MenuBar;
class StatusLine;
class Window;

// The 101-entry application palette of attributes.
using AppPalette = std::string;
AppPalette defaultAppPalette();

class Program : public Group {
public:
    explicit Program(term::Terminal& terminal);
    ~Program() override;

    // Builds status line, menu bar and desktop through the init hooks. Call
    // once after construction (hooks are virtual).
    void init();

    // Runs the main loop until cmQuit ends it.
    virtual void run();

    // The next event: queued ones first, then the terminal; when nothing
    // arrives before the next tick, idle() runs and an evNothing comes back.
    virtual void getEvent(Event& event);
    virtual void putEvent(const Event& event);
    // Runs `fn` once, when the events the views queued have all been handled
    // (those they queued in turn too) and the next event would come from the
    // terminal: a macro's pushed keys are over then, however they ended.
    void whenQueueDrained(std::function<void()> fn);
    // Queues a key the user typed while the program read the terminal
    // itself (the wait after an outside program): whatever the queued
    // events were doing is over before it.
    void putTypedEvent(const Event& event);
    virtual void idle();
    virtual void outOfMemory();
    // Asked when the quit command arrives, however it came (key, menu, hot
    // key); false keeps the program running. The views are asked afterwards
    // through valid(cmQuit), as every modal loop asks before it ends.
    virtual bool canQuit() { return true; }

    Palette getPalette() const override { return palette_; }
    void setPalette(AppPalette p) { palette_ = std::move(p); redrawAll(); }
    const AppPalette& appPalette() const { return palette_; }

    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;

    Desktop* desktop() const { return desktop_; }
    MenuBar* menuBar() const { return menuBar_; }
    StatusLine* statusLine() const { return statusLine_; }
    term::Terminal& terminal() const { return terminal_; }

    // Inserts a window into the desktop when it is valid; else destroys it
    // and returns null.
    Window* insertWindow(std::unique_ptr<Window> window);
    // Runs a view modally on the desktop and returns its ending command.
    CommandCode execView(View& view);
    // True when the view is valid (construction succeeded); reports
    // outOfMemory otherwise.
    bool validView(View* view);

    CommandSet& commands() { return commands_; }
    void noteCommandsChanged() { commandsChanged_ = true; }

    // Composition. invalidate() asks for the whole screen to be composed again
    // (views moved, appeared or changed order); noteContentChanged() only says
    // that some view's cells or the cursor changed, and the next render then
    // composes just the damaged part of the screen.
    void invalidate() { frameDirty_ = true; fullFrame_ = true; }
    void noteContentChanged() { frameDirty_ = true; }
    void render();                 // composes and presents when something changed
    void redrawScreen();           // redraws every view and the whole screen
    const std::vector<Cell>& screen() const { return screen_; }
    Point screenSize() const { return frameSize_; }
    // The view whose surface shows at a screen cell after the last render.
    View* viewAt(Point global) const;
    // Attribute used to darken cells under shadows.
    std::uint8_t shadowAttr = 0x08;

    // Leaves the screen for an outside program and comes back.
    void suspend();
    void resume();
    void beep() { terminal_.beep(); }

    // For tests: when the input runs dry, every modal loop ends with
    // cmCancel and run() returns, instead of waiting for input.
    void setStopWhenIdle(bool on) { stopWhenIdle_ = on; }
    bool inputExhausted() const { return inputExhausted_; }
    void resetInputExhausted() { inputExhausted_ = false; }
    // Milliseconds between idle ticks (the clock).
    int tickMs = 500;

    // The currently executing modal view (the program itself in the main loop).
    View* modalView() const { return modal_; }
    void setModalView(View* v) { modal_ = v; }

protected:
    virtual std::unique_ptr<StatusLine> initStatusLine(const Rect& r);
    virtual std::unique_ptr<MenuBar> initMenuBar(const Rect& r);
    virtual std::unique_ptr<Desktop> initDesktop(const Rect& r);
    // Converts one terminal input into an event.
    void translate(const term::InputEvent& in, Event& out);

private:
    term::Terminal& terminal_;
    AppPalette palette_;
    Desktop* desktop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    View* modal_ = nullptr;
    std::deque<Event> pending_;
    std::vector<std::function<void()>> drained_;
    void runDrained();
    CommandSet commands_;
    CommandSet lastCommands_;
    bool commandsChanged_ = false;
    bool frameDirty_ = true;
    bool fullFrame_ = true;
    bool stopWhenIdle_ = false;
    bool inputExhausted_ = false;
    std::uint8_t heldButtons_ = 0;
    Point frameSize_;  // the size of the composed frame (the terminal's at the last render)
    std::vector<Cell> screen_;
    std::vector<View*> cellOwner_;
    std::chrono::steady_clock::time_point lastTick_;
    void compose(const Group& g, Point offset, const Rect& clip);
    void collectDamage(const Group& g, Point offset, const Rect& clip, Rect& damage, bool& any);
    void blit(View& v, Point offset, const Rect& clip);
    void shade(const Rect& r, const Rect& clip);
    void placeCursor(int& x, int& y, term::CursorShape& shape) const;
};

}  // namespace tv
