// Undo against a model, at random: edit sequences of every kind (typing,
// Enter with auto-indent, tabs, deletions, stream and column blocks, the
// clipboard, replace all, a terminal paste, keystroke macros) on small
// sources with tabs, CR LF and UTF-8. The text is compared as a save writes
// it. Undoing passes back through the states the edits went through, in
// order, to the original bytes; redoing comes forward through them to the
// final bytes; the modified flag is clear only where the text is the
// loaded one.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/columns.h"
#include "editor/line_text.h"
#include "editor/search.h"
#include "editor/text_editor.h"
#include "support/editor_hosts.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/program.h"
#include "tv/window.h"

using namespace editor;

namespace {

const char* const kSources[] = {
    "\tglobal\t_start\n\tsection .text\n_start:\tmov\teax, 1\t; exit\n\tmov\tebx, 0\n\tint\t0x80\n",
    "; NASM\r\n%macro\tPROLOGUE 0\r\n\tpush\trbp\r\n\tmov\trbp, rsp\r\n%endmacro\r\n\r\nmain:\tPROLOGUE\r\n\tret\r\n",
    "msg:\tdb\t\"h\xC3\xA9llo \xE6\xBC\xA2\", 10\n\tlen equ $ - msg\r\n\tcall\tprint ; \xF0\x9F\x98\x80\n",
    "int main(void)\n{\n\tif (x) {\n\t\treturn 1;\n\t}\n    return 0;\n}",
    "",
};

using term::KeyCode;
const KeyCode kMoves[] = {term::kbLeft, term::kbRight, term::kbUp, term::kbDown, term::kbHome, term::kbEnd,
                          term::kbCtrlLeft, term::kbCtrlRight, term::kbCtrlHome, term::kbCtrlEnd, term::kbPgDn};
const KeyCode kEdits[] = {term::kbEnter, term::kbTab, term::kbBack, term::kbDel, term::kbCtrlY, term::kbCtrlT,
                          term::kbCtrlBack, term::kbCtrlN, term::kbCtrlC, term::kbCtrlLBracket,
                          term::kbCtrlRBracket, term::kbCtrlBackslash};
const char* const kTyped[] = {"mov", "\t", " ", "eax, 1", "\xC3\xA9", "\xE6\xBC\xA2", ";", "x"};
const char* const kPastes[] = {"a\nb", "\tpush\trax\r\n\tpop\trax", "\xF0\x9F\x98\x80\n\n", "  x\ty  "};

class UndoModel {
public:
    explicit UndoModel(std::uint32_t seed) : rng_(seed) {
        program_.init();
        program_.setStopWhenIdle(true);
        program_.tickMs = 0;
        ctx_.settings.flags |= (seed & 1) ? efTabCharacters : 0;
        ctx_.settings.flags |= (seed & 2) ? efBackspaceUnindents : 0;
        auto w = std::make_unique<tv::Window>(tv::Rect(0, 0, 50, 12), "t", 1);
        auto e = std::make_unique<TextEditor>(tv::Rect(1, 1, 49, 11), nullptr, nullptr, nullptr, nullptr, ctx_, host_);
        ed_ = e.get();
        w->insert(std::move(e));
        program_.insertWindow(std::move(w));
        board_ = std::make_unique<TextEditor>(tv::Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, nullptr, ctx_, host_);
        ctx_.clipboard = board_.get();
        ed_->select();
        ctx_.keystrokeMacros.push_back(
            {term::kbCtrlZ, {term::charKey('x'), term::kbEnter, term::kbTab, term::charKey('y'), term::kbLeft,
                             term::kbBack}});
        ctx_.keystrokeMacros.push_back({term::kbCtrlP, {term::kbCtrlK, term::charKey('l'), term::kbCtrlK,
                                                        term::charKey('c'), term::kbDown, term::kbCtrlY}});
    }
    ~UndoModel() { ctx_.clipboard = nullptr; }

    void load(const char* source) {
        ed_->core().loadText(source);
        ed_->core().setAutoIndent(rng_() % 4 != 0);
    }

    // The text as a save writes it: lines without trailing blanks, each with its end.
    std::string bytes() {
        TextStorage& t = ed_->storage();
        t.storeCurLine();
        std::string out;
        for (std::size_t i = 0; i < t.recordCount(); ++i) {
            std::string_view line = t.recordText(i);
            out += line.substr(0, trimmedLength(line));
            if (i + 1 < t.recordCount()) out += t.lineEndOf(i);
        }
        return out;
    }
    bool modified() const { return ed_->modified(); }
    // The states the text went through (as saved), each once in a row.
    std::vector<std::string> states;
    void note() {
        const std::string now = bytes();
        if (states.empty() || now != states.back()) states.push_back(now);
    }
    EditorCore& core() { return ed_->core(); }

    // One random edit (or a move, or a block mark), through the program's
    // key handling where the user would press keys; a description for failures.
    std::string randomEdit() {
        const auto pick = [&](auto& table) { return table[rng_() % std::size(table)]; };
        switch (rng_() % 12) {
        case 0:
        case 1: {
            const std::string s = pick(kTyped);
            keys({}, s);
            return "type \"" + s + "\"";
        }
        case 2: {
            const KeyCode k = pick(kMoves);
            keys({k, k == term::kbPgDn ? term::kbCtrlHome : k});
            return "move";
        }
        case 3:
        case 4: {
            const KeyCode k = pick(kEdits);
            keys({k});
            return "key " + std::to_string(term::value(k));
        }
        case 5: {
            // A stream or column block over a few lines and columns.
            const bool column = rng_() % 2;
            keys({term::kbCtrlK, term::charKey('b')});
            std::vector<KeyCode> walk(rng_() % 4, term::kbDown);
            walk.insert(walk.end(), rng_() % 6, term::kbRight);
            keys(walk);
            keys({term::kbCtrlK, term::charKey('k')});
            if (column != ed_->core().block().columnMode) keys({term::kbCtrlW});
            return column ? "column block" : "stream block";
        }
        case 6: {
            static const char* const kBlockKeys[] = {"c", "v", "y", "g", "j", "l"};
            const std::string k = pick(kBlockKeys);
            keys({term::kbCtrlK, term::charKey(k[0])});
            return "Ctrl+K " + k;
        }
        case 7: {
            static const KeyCode kBoard[] = {term::kbCtrlIns, term::kbShiftIns, term::kbShiftDel, term::kbCtrlDel};
            keys({pick(kBoard)});
            return "clipboard";
        }
        case 8: {
            const std::string s = pick(kPastes);
            core().pasteText(s);
            note();
            return "paste";
        }
        case 9: {
            SearchSettings search;
            search.findText = rng_() % 2 ? "eax" : "\t";
            search.replaceText = rng_() % 2 ? "r\xC3\xA9x" : "";
            search.options = soReplace | soReplaceAll;
            prepareRange(core(), search, 0, 0);
            {
                const EditorCore::StepScope command(core());
                doSearch(core(), search);
            }
            note();
            return "replace all " + search.findText;
        }
        case 10: keys({rng_() % 2 ? term::kbCtrlZ : term::kbCtrlP}); return "macro";
        default: keys({term::kbCtrlO}); return "auto-indent switched";
        }
    }

private:
    // One key at a time, each handled to its end: a key is at most one step.
    void keys(const std::vector<KeyCode>& ks, const std::string& text = {}) {
        for (KeyCode k : ks) {
            term_.pushKey(k);
            runKey();
        }
        for (std::size_t i = 0; i < text.size();) {
            std::size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
            term_.pushText(text.substr(i, n));
            runKey();
            i += n;
        }
    }
    void runKey() {
        program_.resetInputExhausted();
        program_.run();
        note();
    }

    std::mt19937 rng_;
    term::HeadlessTerminal term_{{60, 14}};
    tv::Program program_{term_};
    EditorContext ctx_;
    testsupport::EditorHostRecorder host_;
    TextEditor* ed_ = nullptr;
    std::unique_ptr<TextEditor> board_;
};

TEST(UndoProperty, UndoAndRedoPassThroughEveryStateBackToTheBytes) {
    constexpr std::uint32_t kSeeds = 200;
    constexpr int kEdits = 40;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        UndoModel m(seed);
        const char* source = kSources[seed % std::size(kSources)];
        m.load(source);
        m.note();
        const std::vector<std::string>& states = m.states;
        std::string trail;
        for (int i = 0; i < kEdits; ++i) {
            trail += m.randomEdit() + "; ";
            const std::string now = m.bytes();
            ASSERT_TRUE(m.modified() || now == states.front()) << "seed " << seed << ": " << trail;
            ASSERT_TRUE(m.core().invariantsHold()) << "seed " << seed << ": " << trail;
        }
        // Back: each undo lands on an earlier state, never off the path.
        std::size_t at = states.size() - 1;
        while (m.core().history().canUndo()) {
            m.core().undo();
            const std::string now = m.bytes();
            std::size_t j = at + 1;
            while (j-- > 0 && states[j] != now) {}
            ASSERT_NE(j, static_cast<std::size_t>(-1)) << "seed " << seed << ": off the path after " << trail;
            at = j;
            ASSERT_TRUE(m.modified() || now == states.front()) << "seed " << seed << ": " << trail;
        }
        EXPECT_EQ(m.bytes(), states.front()) << "seed " << seed << ": " << trail;
        EXPECT_FALSE(m.modified()) << "seed " << seed << ": " << trail;
        // Forward: each redo lands on a later state, up to the last.
        while (m.core().history().canRedo()) {
            m.core().redo();
            const std::string now = m.bytes();
            std::size_t j = at;
            while (j < states.size() && states[j] != now) ++j;
            ASSERT_LT(j, states.size()) << "seed " << seed << ": off the path after " << trail;
            at = j;
            ASSERT_TRUE(m.modified() || now == states.front()) << "seed " << seed << ": " << trail;
        }
        EXPECT_EQ(m.bytes(), states.back()) << "seed " << seed << ": " << trail;
    }
}

}  // namespace
