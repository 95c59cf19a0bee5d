// Builds a framework dialog from layout data: every control at its bounds,
// in the layout's order (which is also the Tab order), labels and scroll
// bars tied to the controls they serve, and the focus where the layout says.
#pragma once
#include <memory>
#include <vector>

#include "tv/dialog.h"
#include "ui/dialog_layout.h"

namespace ui {

struct LaidOutDialog {
    std::unique_ptr<tv::Dialog> dialog;
    std::vector<tv::View*> controls;  // by layout index, owned by the dialog

    template <class T>
    T* control(std::size_t index) const {
        return index < controls.size() ? dynamic_cast<T*>(controls[index]) : nullptr;
    }
};

// The dialog ends its modal run with the command of any of its buttons.
LaidOutDialog buildDialog(const DialogLayout& layout);

}  // namespace ui
