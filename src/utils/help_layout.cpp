/*
 * Breaks a topic into screen rows for a given width, places its links on them, and answers
 * searches and row moves among those links. layoutTopic first describes the rows as spans of the
 * joined topic text, because link offsets count bytes in that text, and only then copies out the
 * lines and finds each link's row. The search and movement functions work on the finished
 * HelpLayout alone and return link indices, with -1 for none. They rely on the links being ordered
 * by row.
 */
#include "utils/help_layout.h"

#include <algorithm>

#include "text/strings.h"
#include "tv/draw_buffer.h"

namespace utils {

namespace {

// A line of the layout as a stretch of the topic text.
struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
    int indent = 0;  // blanks shown before it: a wrapped line's continuation
};

// The first byte of a link does not count as inside: for offset 10 and length 5 the bytes 11 to 14
// do. A break just before or just after a link stays possible.
bool insideLink(const std::vector<HelpLink>& links, std::size_t at) {
    return std::any_of(links.begin(), links.end(),
                       [at](const HelpLink& l) { return at > l.offset && at < std::size_t(l.offset) + l.length; });
}

// Greedy re-flow of `text` (from `base` in the topic text) at blanks.
void wrapParagraph(std::string_view text, std::size_t base, int width, const std::vector<HelpLink>& links,
                   std::vector<Span>& out) {
    // With width 10, "hello big world" has blanks at 5 and 9. Both prefixes fit, the whole text of
    // 15 does not, so the cut falls at 9 and "world" starts the next row.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lastBreak = std::string_view::npos;
        std::size_t end = pos;
        for (; end < text.size(); ++end) {
            if (text[end] == ' ' && !insideLink(links, base + end)) {
                // Without an earlier break the scan goes on, so a first word that is too wide is
                // cut at the blank after it and gets a row of its own.
                if (tv::textWidth(text.substr(pos, end - pos)) > width && lastBreak != std::string_view::npos) break;
                lastBreak = end;
            }
        }
        std::size_t cut;
        if (end == text.size() && tv::textWidth(text.substr(pos)) <= width) cut = text.size();
        else if (lastBreak != std::string_view::npos) cut = lastBreak;
        else cut = text.size();  // one word longer than the view: shown whole
        out.push_back({base + pos, cut - pos});
        // The blanks at a break belong to no span, so a continuation starts with a word. Skipping
        // them also moves pos on when the cut fell on pos itself.
        pos = cut;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    // The loop does not run for an empty text, which still has to take up one row.
    if (text.empty()) out.push_back({base, 0});
}

// A line shown as it is, unless it is wider than the view and holds no link
// (the lists of links keep their rows): then it is broken at blanks, the
// continuations indented two more than the line.
void wrapVerbatimLine(std::string_view line, std::size_t base, int width, const std::vector<HelpLink>& links,
                      std::vector<Span>& out) {
    // Only the start of a link is tested, which is enough for topics from the parser, where a link
    // never runs over a line end.
    const bool holdsLink = std::any_of(links.begin(), links.end(), [&](const HelpLink& l) {
        return l.offset >= base && l.offset < base + line.size();
    });
    if (holdsLink || tv::textWidth(line) <= width) {
        out.push_back({base, line.size()});
        return;
    }
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    // Limited to half the width so that a deeply indented line leaves room for text: at width 40
    // an indent of 4 gives 6, but an indent of 30 gives 20 and not 32.
    const int hanging = static_cast<int>(std::min<std::size_t>(indent + 2, static_cast<std::size_t>(width / 2)));
    std::size_t pos = 0;
    int lead = 0;
    // With width 20, "  MOVE THE WHOLE WORD INTO" is cut at byte 16, as the next blank at 21 is
    // too far. "WORD INTO" follows behind 4 blanks.
    while (pos < line.size()) {
        const int room = width - lead;
        std::size_t cut = line.size();
        if (tv::textWidth(line.substr(pos)) > room) {
            std::size_t lastBreak = std::string_view::npos;
            // The first row still carries its own leading blanks, so the search starts behind
            // them; otherwise a row of nothing but blanks could be split off.
            for (std::size_t i = pos + (lead ? 0 : indent); i < line.size(); ++i) {
                if (line[i] != ' ') continue;
                if (tv::textWidth(line.substr(pos, i - pos)) > room) break;
                lastBreak = i;
            }
            if (lastBreak != std::string_view::npos && lastBreak > pos) cut = lastBreak;
            else {
                cut = line.find(' ', pos + (lead ? 0 : indent));  // one word wider than the view: whole
                if (cut == std::string_view::npos) cut = line.size();
            }
        }
        out.push_back({base + pos, cut - pos, lead});
        pos = cut;
        while (pos < line.size() && line[pos] == ' ') ++pos;
        lead = hanging;
    }
}

}  // namespace

HelpLayout layoutTopic(const HelpTopic& topic, int width) {
    // Keeps the room for text at 1 or more in wrapVerbatimLine.
    width = std::max(width, 1);
    const std::string text = topic.text();
    std::vector<Span> spans;
    std::size_t base = 0;
    for (const HelpParagraph& p : topic.paragraphs) {
        std::string_view body(p.text);
        // The newline that ends the paragraph would otherwise produce an extra empty row.
        if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
        if (p.wrap) {
            wrapParagraph(body, base, width, topic.links, spans);
        } else {
            std::size_t pos = 0;
            for (;;) {
                const std::size_t nl = body.find('\n', pos);
                const std::size_t end = nl == std::string_view::npos ? body.size() : nl;
                wrapVerbatimLine(body.substr(pos, end - pos), base + pos, width, topic.links, spans);
                if (nl == std::string_view::npos) break;
                pos = nl + 1;
            }
        }
        // Advances by the full text, including the newline removed from body, to stay in step with
        // the link offsets.
        base += p.text.size();
    }

    HelpLayout layout;
    for (const Span& s : spans) {
        layout.lines.push_back(std::string(static_cast<std::size_t>(s.indent), ' ') + text.substr(s.start, s.length));
        // Includes the indent and may exceed the given width, since overlong words and verbatim
        // lines with links are not broken.
        layout.widest = std::max(layout.widest, tv::textWidth(layout.lines.back()));
    }
    // Links come in text order and so do the spans: one walk places them
    // all, which keeps the long operation-code list quick to lay out.
    auto from = spans.begin();
    // Spans that end at or before the link are passed for good, empty ones included. A link that
    // starts in blanks dropped at a break lies in no span and is left out of the layout.
    for (const HelpLink& l : topic.links) {
        while (from != spans.end() && from->start + from->length <= l.offset) ++from;
        auto it = from;
        if (it == spans.end() || l.offset < it->start) {
            it = std::find_if(spans.begin(), spans.end(), [&](const Span& s) {
                return l.offset >= s.start && l.offset < s.start + s.length;
            });
        }
        if (it == spans.end()) continue;
        PlacedLink p;
        p.line = static_cast<int>(it - spans.begin());
        const std::string_view line(layout.lines[static_cast<std::size_t>(p.line)]);
        // Bytes into the span equal bytes into the line only without an indent. That holds here
        // because wrapVerbatimLine indents only the rest of a line in which no link starts.
        const std::size_t from = l.offset - it->start;
        const std::size_t len = std::min<std::size_t>(l.length, line.size() - from);
        // Measured with tv::textWidth, because a byte offset is not a screen column when
        // characters take several bytes.
        p.column = tv::textWidth(line.substr(0, from));
        p.text = std::string(line.substr(from, len));
        p.width = tv::textWidth(p.text);
        p.target = l.target;
        layout.links.push_back(std::move(p));
    }
    return layout;
}

// Looks at row 0 alone; a layout without lines or without links is not the list.
bool isOpcodeList(const HelpLayout& layout) {
    // A link on that line too: the topic of ADCX names "ADC" in its title.
    return !layout.lines.empty() && layout.lines.front().find("ADC") != std::string::npos &&
           !layout.links.empty() && layout.links.front().line == 0;
}

// Tries three grades of match. Among the links ADD, SETE_SETZ and SUB, "sub" is found exactly,
// "setz" matches half of the second link, and "sbb" only shares its first letter with that link,
// which is returned without the mark of a real match.
OpcodeSearch searchOpcodeList(const HelpLayout& layout, std::string_view keyword) {
    OpcodeSearch result;
    if (keyword.empty()) return result;
    const std::string key = text::upper(keyword);
    // A link of exactly the keyword wins over one that matches by a part,
    // wherever it stands in the list.
    int partly = -1;
    for (std::size_t i = 0; i < layout.links.size(); ++i) {
        const std::string w = text::upper(layout.links[i].text);
        if (w.empty()) continue;
        if (w == key) return {static_cast<int>(i), true};
        const std::size_t underscore = w.find('_');
        // Either side of the first underscore may match, but of the right side only the first 10
        // characters are compared.
        if (partly < 0 && underscore != std::string::npos &&
            (w.substr(0, underscore) == key || w.substr(underscore + 1, 10) == key))
            partly = static_cast<int>(i);
        if (result.link < 0 && w.front() == key.front()) result.link = static_cast<int>(i);
    }
    if (partly >= 0) return {partly, true};
    return result;
}

// Returns the first match in list order, in any letter case. An empty prefix would match every
// link and is refused.
int linkByPrefix(const HelpLayout& layout, std::string_view prefix) {
    if (prefix.empty()) return -1;
    const std::string p = text::upper(prefix);
    for (std::size_t i = 0; i < layout.links.size(); ++i)
        if (text::upper(layout.links[i].text).starts_with(p)) return static_cast<int>(i);
    return -1;
}

namespace {

// The links of the row of `line`: [first, end).
std::pair<int, int> rowOf(const HelpLayout& layout, int line) {
    // Counts on links sorted by line. A line without links gives an empty range, with first equal
    // to end.
    const int n = static_cast<int>(layout.links.size());
    int first = 0;
    while (first < n && layout.links[static_cast<std::size_t>(first)].line < line) ++first;
    int end = first;
    while (end < n && layout.links[static_cast<std::size_t>(end)].line == line) ++end;
    return {first, end};
}

int placeInRow(const HelpLayout& layout, int from) {
    return from - rowOf(layout, layout.links[static_cast<std::size_t>(from)].line).first;
}

}  // namespace

int linkInRowAbove(const HelpLayout& layout, int from) {
    const int n = static_cast<int>(layout.links.size());
    if (n == 0) return -1;
    // Brings a caller's -1 for no current link, or an index from an earlier layout, into range
    // before it is used.
    from = std::clamp(from, 0, n - 1);
    const int first = rowOf(layout, layout.links[static_cast<std::size_t>(from)].line).first;
    // From the top row the move wraps to the very last link, whatever the place in the row.
    if (first == 0) return n - 1;
    // The link just before this row lies in the nearest row above that has links, so rows without
    // any are passed over. With links 0 to 2 in one row and 3 to 4 in the next, link 4 goes up to
    // 1.
    const auto [above, aboveEnd] = rowOf(layout, layout.links[static_cast<std::size_t>(first - 1)].line);
    return std::min(above + (from - first), aboveEnd - 1);
}

int linkInRowBelow(const HelpLayout& layout, int from) {
    const int n = static_cast<int>(layout.links.size());
    if (n == 0) return -1;
    from = std::clamp(from, 0, n - 1);
    const int end = rowOf(layout, layout.links[static_cast<std::size_t>(from)].line).second;
    if (end >= n) return 0;
    const auto [below, belowEnd] = rowOf(layout, layout.links[static_cast<std::size_t>(end)].line);
    // Keeps the place in the row, or takes the last link of a shorter one: with rows 0 to 2 and 3
    // to 4, link 2 goes down to 4.
    return std::min(below + placeInRow(layout, from), belowEnd - 1);
}

std::optional<std::string> topicSearchKeyword(std::string_view word,
                                              const std::function<bool(std::string_view)>& isJumpOrCall) {
    if (word.empty()) return std::nullopt;
    // Cut before anything else, so the rules below see at most kMaxKeyword characters.
    std::string k = text::upper(word.substr(0, kMaxKeyword));
    for (char& c : k) {
        // The code-page letters with accents that have upper-case forms.
        const auto u = static_cast<unsigned char>(c);
        if (u == 134) c = static_cast<char>(143);
        else if (u == 145) c = static_cast<char>(146);
        else if (u == 155) c = static_cast<char>(157);
    }
    // MOVSB, MOVSW and MOVSD all become MOVS, while MOVSX stays as it is because of its last
    // letter.
    for (std::string_view stem : {"MOVS", "STOS", "LODS"})
        if (k.size() == 5 && k.substr(0, 4) == stem && (k[4] == 'B' || k[4] == 'W' || k[4] == 'D')) k.resize(4);
    // JMP and CALL keep their own keywords; other words the predicate accepts share one. The
    // predicate may be empty, and calling it then would throw. The small letters do no harm in
    // searchOpcodeList, which compares in upper case.
    if (k != "JMP" && k != "CALL" && isJumpOrCall && isJumpOrCall(k)) k = "Jxx";
    return k;
}

}  // namespace utils
