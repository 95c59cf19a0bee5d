// The Find and Replace dialogs: their controls as laid out, filled from and
// read back into the dialog records of the search.
#pragma once
#include <memory>

#include "editor/search.h"
#include "tv/cluster.h"
#include "tv/command_codes.h"
#include "tv/dialog.h"

namespace tv {
class HistoryStore;
class InputLine;
class Program;
}  // namespace tv

namespace editor {

inline constexpr tv::HelpCtx hcFindDialog{0xFF2D};
inline constexpr tv::HelpCtx hcReplaceDialog{0xFF2E};
inline constexpr std::uint8_t kSearchHistory = 1;

// The controls a find or replace dialog reads and fills.
struct SearchControls {
    tv::InputLine* findText = nullptr;
    tv::InputLine* newText = nullptr;  // replace only
    tv::CheckBoxes* options = nullptr;
    tv::RadioButtons* operation = nullptr;  // replace only
    tv::RadioButtons* direction = nullptr;
    tv::RadioButtons* scope = nullptr;
    tv::RadioButtons* origin = nullptr;
};

// The Find dialog, 47 x 14, centred.
class FindDialog : public tv::Dialog {
public:
    explicit FindDialog(tv::HistoryStore& history);
    void setData(const FindDialogRecord& rec);
    void getData(FindDialogRecord& rec) const;
    const SearchControls& controls() const { return c_; }

private:
    SearchControls c_;
};

// The Replace dialog, 47 x 21, centred; the All button ends it with 85,
// and "Prompt on replace" and "Quick replace" exclude each other.
class ReplaceDialog : public tv::Dialog {
public:
    explicit ReplaceDialog(tv::HistoryStore& history);
    void setData(const ReplaceDialogRecord& rec);
    void getData(ReplaceDialogRecord& rec) const;
    void handleEvent(tv::Event& event) override;
    const SearchControls& controls() const { return c_; }

private:
    SearchControls c_;
};

// The screen side of the search loop for an editor view: the cursor's
// screen position, the wait for the next event (which stays queued) and the
// look for a waiting Esc during replace all.
SearchUi makeSearchUi(tv::View& editorView);

// Runs a dialog modally on the program's desktop with the record; the
// record takes the dialog's values unless it was cancelled.
tv::CommandCode runFindDialog(tv::Program& program, tv::HistoryStore& history, FindDialogRecord& rec);
tv::CommandCode runReplaceDialog(tv::Program& program, tv::HistoryStore& history, ReplaceDialogRecord& rec);

}  // namespace editor
