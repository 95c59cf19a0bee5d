#include "editor/editor_context.h"

namespace editor {

tv::CommandCode defaultEditorDialog(DialogCode code, const DialogArgument&) {
    switch (code) {
    case DialogCode::FileExists:
    case DialogCode::ReadOnly:
    case DialogCode::SystemFile:
    case DialogCode::FileTimeChanged:  // the text is not reloaded without a real answer
        return tv::cmNo;
    case DialogCode::SaveModified:  // keeps the text: nothing is lost without a real answer
    case DialogCode::SaveUntitled:
    case DialogCode::ReplacePrompt:
    case DialogCode::SaveAs:
    case DialogCode::Find:
    case DialogCode::Replace:
    case DialogCode::WriteBlock:
    case DialogCode::ReadBlock:
        return tv::cmCancel;
    default:
        return tv::cmOK;
    }
}

}  // namespace editor
