/*
 * Carries values from the settings record into the objects the running program works with, turning
 * text into numbers, flag words into switches and MiB into bytes. The tab size and the undo limit
 * are brought into range on the way. Data flows outward from the record, except that
 * clampSelectedTools corrects the record itself against the tool tables.
 */
#include "app/settings/settings_effects.h"

#include <algorithm>

#include "asmtools/syntax_colours.h"

namespace app {

namespace {

void clampSelected(std::uint16_t& selected, const toolchain::ToolTable& table) {
    // With 3 tools read, a selection of 5 becomes 2; an empty table leaves the selection alone,
    // since it has no last tool.
    if (table.count > 0 && selected >= table.count) selected = static_cast<std::uint16_t>(table.count - 1);
}

void setFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
    flags = on ? (flags | bit) : (flags & ~bit);
}

}  // namespace

int tabSizeOf(const std::string& text, int fallback) {
    // stoi takes leading digits, so "8x" gives 8; empty or non-numeric text and overflow throw and
    // end in the fallback, as do 0 and 100.
    try {
        const int n = std::stoi(text);
        return n >= 1 && n <= 99 ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

void applyEditorSettings(const IdeSettings& settings, editor::EditorSettings& es,
                         asmtools::SourceToolsContext& sourceTools) {
    const EditorBlock& ed = settings.editor;
    asmtools::SourceKindSettings& kinds = sourceTools.kinds;
    kinds.highlighting = (ed.flags & edSyntaxHighlighting) != 0;
    kinds.asmExtensions = ed.asmHighlightExtensions;
    kinds.cExtensions = ed.cHighlightExtensions;
    sourceTools.autosave = (ed.flags & edAutosaveBeforeAsm) != 0;
    sourceTools.colours = asmtools::syntaxColoursFromPalette(settings.palette);
    es.tabSize = tabSizeOf(ed.asmTabSize, 8);
    // The comment delimiter is the first character of its setting.
    if (!ed.commentDelimiter.empty()) es.commentDelimiter = ed.commentDelimiter[0];
    es.cursorLineIndicator = (ed.flags & edCursorLineIndicator) != 0;
    setFlag(es.flags, editor::efBackupFiles, (ed.flags & edCreateBackups) != 0);
    setFlag(es.flags, editor::efTabCharacters, (ed.flags & edUseTabChars) != 0);
    es.systemClipboard = settings.editing.systemClipboard;
    // 64 MiB becomes 67108864 bytes.
    es.undoLimit = std::size_t{std::clamp(settings.editing.undoLimitMiB, kUndoLimitMinMiB, kUndoLimitMaxMiB)} << 20;
}

void applySchedulerSettings(const IdeSettings& settings, asmtools::SchedulerRecord& scheduler) {
    // An unchanged processor keeps mcaFailureShown as it is; only a change clears it.
    if (scheduler.cpu == settings.schedulerProcessor) return;
    scheduler.cpu = settings.schedulerProcessor;
    scheduler.mcaFailureShown = false;
}

tv::AppPalette appPaletteOf(const Palette& palette) {
    return tv::AppPalette(reinterpret_cast<const char*>(palette.data()), palette.size());
}

void clampSelectedTools(IdeSettings& settings, const toolchain::ToolTables& tools) {
    clampSelected(settings.selectedAssembler, tools.assemblers);
    clampSelected(settings.selectedLinker, tools.linkers);
    clampSelected(settings.selectedCompiler, tools.compilers);
}

}  // namespace app
