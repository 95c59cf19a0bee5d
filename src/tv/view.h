// The base of every visible thing: a rectangle of cells inside its owner,
// with state and option flags, drawing into its own cell surface, and an
// event handler. The program composes the surfaces onto the screen.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/palette.h"

namespace tv {

class Group;
class Program;

enum StateFlag : std::uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,  // block cursor instead of underline
    sfShadow = 0x0008,
    sfActive = 0x0010,     // the view's window is the active one
    sfSelected = 0x0020,   // the current view of its owner
    sfFocused = 0x0040,    // selected all the way up to the program
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfExposed = 0x0800,    // inserted in a tree that reaches the program
};

enum OptionFlag : std::uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,   // selecting it brings it to the front
    ofFirstClick = 0x0004,  // the click that selects it is also handled
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,  // sees focused events before the current view
    ofPostProcess = 0x0020, // sees focused events the current view left
    ofRawKeys = 0x0040,     // as the modal view: gets every key, the status line's too
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
};

enum GrowFlag : std::uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

enum DragFlag : std::uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

class View {
public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry (in the owner's coordinates) ---
    Point origin() const { return origin_; }
    Point size() const { return size_; }
    Rect getBounds() const { return {origin_, origin_ + size_}; }
    Rect getExtent() const { return {{0, 0}, size_}; }
    void setBounds(const Rect& bounds);           // no redraw, no limits
    virtual void changeBounds(const Rect& bounds); // setBounds + redraw
    void locate(Rect bounds);                     // within size limits, redraws
    void moveTo(int x, int y);
    void growTo(int x, int y);
    // Adjusts bounds to a change of the owner's size by `delta`, by growMode.
    virtual void calcBounds(Rect& bounds, Point delta) const;
    virtual void sizeLimits(Point& min, Point& max) const;
    Point makeGlobal(Point local) const;
    Point makeLocal(Point global) const;
    bool mouseInView(Point global) const;
    bool containsMouse(const Event& e) const;

    // --- drawing ---
    virtual void draw();                 // fills the view; the default with blanks
    void drawView();                     // marks the view for redrawing
    virtual Palette getPalette() const;  // empty: colour indexes pass through
    std::uint8_t getColor(std::uint8_t index) const;  // index through the palette chain
    // Writes into the view's surface, clipped to the view.
    void writeBuf(int x, int y, int w, int h, const Cell* cells);
    void writeLine(int x, int y, int w, int h, const DrawBuffer& b);
    void writeChar(int x, int y, char32_t ch, std::uint8_t colorIndex, int count);
    void writeStr(int x, int y, std::string_view text, std::uint8_t colorIndex);
    // The cells last drawn; composition reads them.
    const std::vector<Cell>& surface() const { return surface_; }
    bool needsDraw() const { return dirty_; }
    void renderSurface();                // runs draw() when marked
    // The part of the surface written since the program last composed it;
    // taking it clears it.
    bool takeDamage(Rect& local);

    // --- cursor ---
    void setCursor(int x, int y);
    Point cursor() const { return cursor_; }
    void showCursor() { setState(sfCursorVis, true); }
    void hideCursor() { setState(sfCursorVis, false); }
    void normalCursor() { setState(sfCursorIns, false); }
    void blockCursor() { setState(sfCursorIns, true); }

    // --- state ---
    std::uint16_t state() const { return state_; }
    bool getState(std::uint16_t flags) const { return (state_ & flags) == flags; }
    virtual void setState(std::uint16_t flags, bool enable);
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyboard | evCommand;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;
    HelpCtx helpCtx = hcNoContext;
    virtual HelpCtx getHelpCtx() const;
    // May the view be closed, or the command carried out? cmValid asks whether
    // construction succeeded.
    virtual bool valid(CommandCode command);
    void show();
    void hide();
    bool exposed() const { return getState(sfVisible) && owner_ != nullptr && program() != nullptr; }

    // --- tree ---
    Group* owner() const { return owner_; }
    Program* program() const;  // the root program, or null when not inserted
    void select();             // makes this its owner's current view
    void makeFirst();          // brings it to the front of its owner
    bool isSelectable() const { return (options & ofSelectable) && getState(sfVisible) && !getState(sfDisabled); }

    // --- events ---
    virtual void handleEvent(Event& event);
    void clearEvent(Event& event);
    void getEvent(Event& event);           // from the program
    void putEvent(const Event& event);     // queued for the next getEvent
    // Waits for the next mouse event; true while it is one of `mask`, false
    // when the button was released (or another event came).
    bool mouseEvent(Event& event, std::uint16_t mask);
    void keyEvent(Event& event);           // waits for a key

    // --- commands (kept by the program) ---
    bool commandEnabled(CommandCode c) const;
    void enableCommand(CommandCode c);
    void disableCommand(CommandCode c);
    void enableCommands(const CommandSet& s);
    void disableCommands(const CommandSet& s);
    CommandSet getCommands() const;
    void setCommands(const CommandSet& s);

    // --- modal execution ---
    virtual CommandCode execute();   // runs until endModal; the default returns cmCancel
    virtual void endModal(CommandCode command);

    // Moves or resizes by mouse (from a mouse-down event) or by keyboard.
    void dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize, Point maxSize);

    // Sends a message to `receiver` and returns the view that cleared it.
    static View* message(View* receiver, std::uint16_t what, CommandCode command, void* info);

    // Called by the owner when it takes or releases the view.
    void setOwner(Group* owner) { owner_ = owner; }

protected:
    Point origin_;
    Point size_;
    Point cursor_;
    std::uint16_t state_ = sfVisible;

private:
    Group* owner_ = nullptr;
    std::vector<Cell> surface_;
    bool dirty_ = true;
    Rect damage_;
    void resizeSurface();
    // Where the view stood, and the owner's size then, before the resizes
    // that followed: each resize lays the view out from this reference, so
    // a shrink below its limits and a grow back give the layout of the
    // size, not the clamped one. Taken afresh once the view is moved.
    mutable Rect growBase_;
    mutable Point growBaseOwner_;
    mutable Rect growResult_;
    mutable bool growBaseSet_ = false;
};

// Blank-filling view used by groups that own a background.
void fillView(View& v, char32_t ch, std::uint8_t colorIndex);

}  // namespace tv
