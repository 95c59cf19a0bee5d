/*
 * Turns the plain text of the help file, and of the x86-64 reference beside it, into topics with
 * link positions. loadHelpFile joins both texts in one buffer, and parseHelpFile reads that buffer
 * in two passes: the first gathers the headers and settles their contexts, the second feeds the
 * body lines to a TopicBuilder. The passes cannot be merged, because the builder resolves link
 * names through the finished name map. A lookup by context that finds nothing gives the missing
 * topic, so a link to an unknown name still shows something. The stamp and path functions only
 * look at the file system and parse nothing.
 */
#include "utils/help_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "text/strings.h"
#include "utils/opcode_list.h"

namespace utils {

namespace {

// Contexts handed to topics that name none.
constexpr std::uint32_t kFirstAutoContext = 30000;
// HelpLink::length is a single byte, so append cuts a longer link text to this size.
constexpr std::size_t kMaxLinkText = 255;
// The largest value the 16-bit HelpLink::offset can hold. The text of a topic may grow beyond it;
// only the links out there are dropped.
constexpr std::size_t kMaxTopicText = 0xFFFF;

// A newline at the very end adds no empty line, while two in a row give an empty line between
// them. One carriage return before the newline is dropped.
std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Tabs become blanks to the next multiple of 8: topics are laid out in cells.
        std::string expanded;
        // A tab after 3 bytes adds 5 blanks, and one at a multiple of 8 adds 8. A line that begins
        // with a tab therefore begins with a blank and is later shown verbatim.
        for (char c : line) {
            if (c == '\t') expanded.append(8 - expanded.size() % 8, ' ');
            else expanded += c;
        }
        lines.push_back(std::move(expanded));
        start = end + 1;
    }
    return lines;
}

// Accepts one to six decimal digits and nothing else, so the sum cannot overflow. Values up to
// 999999 get through, which is why the callers check against 0xFFFF themselves.
std::optional<std::uint32_t> parseNumber(std::string_view s) {
    if (s.empty() || s.size() > 6) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

bool isTopicLine(std::string_view line) { return line.substr(0, 7) == ".topic " || line == ".topic"; }
// ".also NAME NAME ...": further names of the topic it stands in, not shown.
bool isAlsoLine(std::string_view line) { return line.substr(0, 6) == ".also "; }

// Only blanks separate words here; splitLines has already replaced the tabs.
std::vector<std::string> wordsOf(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) out.push_back(text::upper(s.substr(start, i - start)));
    }
    return out;
}

struct Header {
    std::string name;             // upper-cased, may be empty
    std::vector<std::string> also;  // further names, upper-cased
    std::vector<std::uint16_t> alsoContexts;  // further contexts (numbers on ".also")
    // Empty until the header gives a number or parseHelpFile assigns one. A header that still has
    // none after that yields no topic.
    std::optional<std::uint32_t> ctx;
    // The header itself stands at firstLine - 1, which is also where the body of the topic before
    // it ends.
    std::size_t firstLine = 0;    // first body line
};

// ".topic NAME [context]" or ".topic context".
Header parseHeader(std::string_view line) {
    Header h;
    std::string_view rest = text::trim(line.substr(std::min<std::size_t>(line.size(), 6)));
    const std::size_t blank = rest.find(' ');
    std::string_view first = rest.substr(0, blank);
    std::string_view second = blank == std::string_view::npos ? std::string_view{} : text::trim(rest.substr(blank));
    // ".topic 1049" sets only the context, ".topic ADC 12" sets both, and ".topic ADC" leaves the
    // context to be assigned. A number counts as the name when a second word follows it.
    if (second.empty() && parseNumber(first)) {
        h.ctx = parseNumber(first);
    } else {
        h.name = text::upper(first);
        if (!second.empty()) h.ctx = parseNumber(second);
    }
    return h;
}

// Builds one topic's paragraphs and links from its body lines.
class TopicBuilder {
public:
    explicit TopicBuilder(const std::map<std::string, std::uint16_t>& names) : names_(names) {}

    // The first character decides the layout: an empty line or one with a leading blank keeps its
    // shape, anything else flows. An empty line therefore also ends a wrapped paragraph.
    void line(const std::string& raw) {
        if (raw.empty()) {
            verbatim("");
            return;
        }
        if (raw.front() == ' ') verbatim(raw);
        else wrapped(raw);
    }

    // Closes the paragraph still open and moves the topic out, so a builder serves one topic only.
    HelpTopic finish() {
        close();
        return std::move(topic_);
    }

private:
    // Held by reference: the map must outlive the builder and already contain every name that
    // links may use.
    const std::map<std::string, std::uint16_t>& names_;
    HelpTopic topic_;
    std::size_t textSize_ = 0;  // bytes in the finished paragraphs
    std::string current_;
    // Offsets in here count from the start of the open paragraph; close turns them into offsets in
    // the topic text.
    std::vector<HelpLink> pendingLinks_;
    enum class Kind { None, Verbatim, Wrapped } kind_ = Kind::None;

    void close() {
        if (kind_ == Kind::None) return;
        // A wrapped paragraph gets its one newline here, as its source lines were joined by
        // blanks. Verbatim lines have brought their own.
        if (kind_ == Kind::Wrapped) current_ += '\n';
        topic_.paragraphs.push_back({current_, kind_ == Kind::Wrapped});
        for (HelpLink l : pendingLinks_) {
            // textSize_ must still exclude the current paragraph at this point. With 100 bytes
            // finished and a link at 7, the topic offset is 107.
            const std::size_t at = textSize_ + l.offset;
            if (at + l.length > kMaxTopicText) continue;  // beyond what an offset can hold
            l.offset = static_cast<std::uint16_t>(at);
            topic_.links.push_back(l);
        }
        textSize_ += current_.size();
        current_.clear();
        pendingLinks_.clear();
        kind_ = Kind::None;
    }

    void verbatim(const std::string& raw) {
        if (kind_ != Kind::Verbatim) close();
        kind_ = Kind::Verbatim;
        append(raw);
        current_ += '\n';
    }

    // Consecutive flowing lines become one paragraph, with a blank in place of each line end so
    // that words do not run together.
    void wrapped(const std::string& raw) {
        if (kind_ != Kind::Wrapped) close();
        else current_ += ' ';
        kind_ = Kind::Wrapped;
        append(raw);
    }

    // A number is taken as the context itself, anything else as a topic name in any letter case.
    // An unknown name gives context 0, which parseHelpFile refuses to every topic, so such a link
    // leads to the missing topic.
    tv::HelpCtx resolve(std::string_view target) const {
        if (auto n = parseNumber(target); n && *n <= 0xFFFF) return tv::HelpCtx{static_cast<std::uint16_t>(*n)};
        const auto it = names_.find(text::upper(target));
        return it == names_.end() ? tv::HelpCtx{0} : tv::HelpCtx{it->second};
    }

    // Copies a line into the paragraph, turning "{text:TARGET}" and
    // "{TARGET}" into links and "{{" into "{".
    void append(std::string_view raw) {
        std::size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c != '{') {
                current_ += c;
                ++i;
                continue;
            }
            // Tested before the search for a closing brace, so "{{x}" comes out as "{x}" and makes
            // no link.
            if (i + 1 < raw.size() && raw[i + 1] == '{') {
                current_ += '{';
                i += 2;
                continue;
            }
            // The search stays within this line, so a link cannot run over a line end.
            const std::size_t close = raw.find('}', i + 1);
            if (close == std::string_view::npos) {  // no end: plain text
                current_ += c;
                ++i;
                continue;
            }
            std::string_view inner = raw.substr(i + 1, close - i - 1);
            // The last colon separates text and target, so the text may hold colons itself:
            // "{a:b:ADC}" shows "a:b" and leads to ADC. Without a colon, as in "{ADC}", the same
            // word serves as both.
            const std::size_t colon = inner.rfind(':');
            std::string_view text = colon == std::string_view::npos ? inner : inner.substr(0, colon);
            std::string_view target = colon == std::string_view::npos ? inner : text::trim(inner.substr(colon + 1));
            if (text.size() > kMaxLinkText) text = text.substr(0, kMaxLinkText);
            if (!text.empty()) {
                // Must come before the text is appended, while the size of current_ is still the
                // link's start.
                pendingLinks_.push_back({resolve(target), static_cast<std::uint16_t>(std::min(current_.size(), kMaxTopicText)),
                                         static_cast<std::uint8_t>(text.size())});
                // Beyond the limit the offset was clamped and points to the wrong place, so the
                // link is taken back; its text is still shown.
                if (current_.size() > kMaxTopicText) pendingLinks_.pop_back();
            }
            current_ += text;
            i = close + 1;
        }
    }
};

}  // namespace

std::string HelpTopic::text() const {
    std::string all;
    for (const HelpParagraph& p : paragraphs) all += p.text;
    return all;
}

HelpTopic missingTopic() {
    HelpTopic t;
    t.paragraphs.push_back({std::string(kMissingTopicText) + "\n", false});
    return t;
}

HelpTopic HelpFile::topic(tv::HelpCtx ctx) const {
    const auto it = topics.find(tv::value(ctx));
    return it == topics.end() ? missingTopic() : it->second;
}

std::optional<tv::HelpCtx> HelpFile::find(std::string_view name) const {
    const auto it = names.find(text::upper(name));
    if (it == names.end()) return std::nullopt;
    return tv::HelpCtx{it->second};
}

HelpFile parseHelpFile(std::string_view bytes) {
    HelpFile file;
    // A text shorter than the magic fails this comparison too. Past it there is at least one line,
    // and the loop below skips that first line because it holds the magic.
    if (bytes.substr(0, kHelpMagic.size()) != kHelpMagic) return file;
    const std::vector<std::string> lines = splitLines(bytes);

    // First pass: the topics' names and contexts, so links may point forward.
    std::vector<Header> headers;
    // One flag per possible context. Every explicit number is marked before any automatic one is
    // given out, so a numbered topic late in the file keeps its number.
    std::vector<bool> used(0x10000, false);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Belongs to the nearest header above. A number becomes a further context if it lies in
        // 1..65535 and is ignored otherwise; any other word becomes a further name.
        if (isAlsoLine(lines[i]) && !headers.empty()) {
            for (std::string& w : wordsOf(std::string_view(lines[i]).substr(6))) {
                if (const auto n = parseNumber(w)) {
                    if (*n > 0 && *n <= 0xFFFF) headers.back().alsoContexts.push_back(static_cast<std::uint16_t>(*n));
                } else {
                    headers.back().also.push_back(std::move(w));
                }
            }
            continue;
        }
        if (!isTopicLine(lines[i])) continue;
        Header h = parseHeader(lines[i]);
        h.firstLine = i + 1;
        // The range tests must precede the index into used. A refused header loses its name as
        // well, so that it gets no automatic context, but it stays in the list because its line
        // still ends the body above.
        if (h.ctx && (*h.ctx == 0 || *h.ctx > 0xFFFF || used[*h.ctx])) h.ctx = std::nullopt, h.name.clear();
        if (h.ctx) used[*h.ctx] = true;
        headers.push_back(std::move(h));
    }
    std::uint32_t next = kFirstAutoContext;
    for (Header& h : headers) {
        if (h.ctx || h.name.empty()) continue;  // a bad numbered topic is dropped
        if (file.names.count(h.name)) continue;  // a second topic of one name is dropped
        while (next <= 0xFFFF && used[next]) ++next;
        // No context is left, so the remaining unnumbered topics are dropped.
        if (next > 0xFFFF) break;
        h.ctx = next;
        used[next] = true;
    }
    for (const Header& h : headers)
        if (h.ctx && !h.name.empty()) file.names.emplace(h.name, static_cast<std::uint16_t>(*h.ctx));
    // Further names after all proper names: a topic's own name always wins.
    for (const Header& h : headers)
        if (h.ctx)
            for (const std::string& a : h.also) file.names.emplace(a, static_cast<std::uint16_t>(*h.ctx));

    // Second pass: the bodies.
    for (std::size_t t = 0; t < headers.size(); ++t) {
        const Header& h = headers[t];
        if (!h.ctx) continue;
        // Ends at the next header line, even if that header was refused; otherwise its line and
        // body would run into this topic.
        const std::size_t end = t + 1 < headers.size() ? headers[t + 1].firstLine - 1 : lines.size();
        TopicBuilder b(file.names);
        std::size_t last = end;  // trailing blank lines belong to no topic
        while (last > h.firstLine && text::trim(lines[last - 1]).empty()) --last;
        for (std::size_t i = h.firstLine; i < last; ++i)
            if (!isAlsoLine(lines[i])) b.line(lines[i]);
        file.topics.emplace(static_cast<std::uint16_t>(*h.ctx), b.finish());
    }
    // Further contexts show the topic too, unless a topic of their own has them.
    for (const Header& h : headers)
        if (h.ctx)
            for (const std::uint16_t c : h.alsoContexts)
                if (!used[c]) {
                    // The first topic to claim a free context keeps it. The lookup with at()
                    // cannot miss, since the second pass stored a topic for each header that has a
                    // context.
                    used[c] = true;
                    file.topics.emplace(c, file.topics.at(static_cast<std::uint16_t>(*h.ctx)));
                }
    return file;
}

namespace {

// Appends the topics of the x86-64 reference in `dir` (from its first
// ".topic" line on: its own header is comment) to the help file's text.
void appendModernReference(std::string& bytes, const std::filesystem::path& dir) {
    // Whatever goes wrong with the reference leaves the help text as it was: it is an optional
    // addition.
    std::error_code ec;
    std::filesystem::path ref = (dir.empty() ? std::filesystem::path(".") : dir) / std::string(kModernReferenceName);
    if (!std::filesystem::is_regular_file(ref, ec)) return;
    std::ifstream f(ref, std::ios::binary);
    if (!f) return;
    const std::string more{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad() || !more.starts_with(kHelpMagic)) return;
    const std::size_t first = more.find("\n.topic ");
    if (first == std::string::npos) return;
    // Without this newline the first ".topic" would be glued to an unfinished last line and not be
    // recognised.
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
    bytes.append(more, first + 1, std::string::npos);
}

}  // namespace

// The reference is appended behind the help file, so a numbered topic in it cannot take a context
// the help file already uses.
std::optional<HelpFile> loadHelpFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) return std::nullopt;
    appendModernReference(bytes, std::filesystem::path(path).parent_path());
    HelpFile file = parseHelpFile(bytes);
    addModernNames(file);
    return file;
}

namespace {

// Writes "size:time;" or "-;" for a file whose size cannot be read, so a file that appears or
// vanishes changes the stamp as well.
void stampOf(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        out += "-;";
        return;
    }
    const auto time = std::filesystem::last_write_time(file, ec);
    out += std::to_string(size) + ":" + std::to_string(ec ? 0 : time.time_since_epoch().count()) + ";";
}

}  // namespace

std::string helpFilesStamp(const std::string& path) {
    std::string stamp;
    const std::filesystem::path p(path);
    stampOf(p, stamp);
    const std::filesystem::path dir = p.parent_path();
    // The path must be formed as in appendModernReference, or the stamp would watch a different
    // file from the one loaded.
    stampOf((dir.empty() ? std::filesystem::path(".") : dir) / std::string(kModernReferenceName), stamp);
    return stamp;
}

std::string helpFilePath(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir);
    const auto exact = d / std::string(kHelpFileName);
    if (std::filesystem::is_regular_file(exact, ec)) return exact.string();
    // Matters where file names are case-sensitive. If no name matches, or the directory cannot be
    // read, the exact spelling is returned and opening it is left to fail.
    for (std::filesystem::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec))
        if (text::upper(it->path().filename().string()) == kHelpFileName) return it->path().string();
    return exact.string();
}

}  // namespace utils
