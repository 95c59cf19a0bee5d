/*
 * Parses one line of gdb's machine interface into a tree of values, and quotes text in the same
 * string syntax. parseMiLine reads the optional token, the character that gives the kind, and the
 * class; a Reader on the same line parses strings and nested results, with value() and result()
 * calling each other. The parsing methods advance one shared position and return false on failure,
 * and the first error is kept. The caller gets either a record or that error.
 */
#include "debugger/mi_record.h"

namespace debugger {

// A linear search: with duplicate names the first one wins. The pointer leads into this value's
// own items, so it does not outlive them.
const MiValue* MiValue::find(std::string_view name) const {
    if (kind == Kind::String) return nullptr;
    for (const auto& [n, v] : items)
        if (n == name) return &v;
    return nullptr;
}

std::string MiValue::get(std::string_view name, std::string_view fallback) const {
    const MiValue* v = find(name);
    // A missing name and a tuple or list under that name both give the fallback; an empty string
    // is returned as it is.
    if (!v || v->kind != Kind::String) return std::string(fallback);
    return v->text;
}

namespace {

// Bounds the recursion between value() and result(), so that deeply nested input ends in an error
// instead of using up the stack. Values at the top have depth 0; depth 65 is refused.
constexpr int kMaxDepth = 64;

// Holds a view, not a copy: the text of the line must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool atEnd() const { return i_ >= s_.size(); }
    // The '\0' at the end matches none of the characters callers test for, so they can compare
    // without asking atEnd() first.
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    std::size_t pos() const { return i_; }
    void skip() { ++i_; }
    std::string_view rest() const { return s_.substr(i_); }

    bool fail(std::string what) {
        // The first error is the innermost and most exact one; callers further out may call fail()
        // again without replacing it.
        if (error.what.empty()) error = {i_, std::move(what)};
        return false;
    }

    // A C string: opening quote at the current position.
    bool cString(std::string& out) {
        if (peek() != '"') return fail("expected '\"'");
        skip();
        while (!atEnd()) {
            char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and counts as an unterminated
            // string.
            if (atEnd()) break;
            c = s_[i_++];
            switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'e': out += '\033'; break;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
                // Up to three octal digits: gdb escapes bytes outside ASCII so.
                int v = c - '0';
                // For \303 the value goes 3, 24, 195, the byte 0xC3. After three digits it stops,
                // so \1234 is 'S' followed by the character 4.
                for (int k = 0; k < 2 && peek() >= '0' && peek() <= '7'; ++k) v = v * 8 + (s_[i_++] - '0');
                // Three octal digits can reach 511, so the value is cut to one byte.
                out += static_cast<char>(v & 0xFF);
                break;
            }
            default: out += c; break;  // \" \\ and anything else stand for themselves
            }
        }
        return fail("unterminated string");
    }

    bool name(std::string& out) {
        const std::size_t start = i_;
        while (!atEnd()) {
            const char c = s_[i_];
            // Any character with a meaning in the syntax ends a name; others, such as the '-' in
            // "thread-id", belong to it.
            if (c == '=' || c == ',' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"') break;
            ++i_;
        }
        if (i_ == start) return fail("expected a name");
        out = std::string(s_.substr(start, i_ - start));
        return true;
    }

    bool value(MiValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        const char c = peek();
        if (c == '"') {
            out.kind = MiValue::Kind::String;
            return cString(out.text);
        }
        if (c == '{') {
            out.kind = MiValue::Kind::Tuple;
            skip();
            // The empty tuple is handled first, because result() would fail on '}' with "expected
            // a name".
            if (peek() == '}') {
                skip();
                return true;
            }
            for (;;) {
                MiItem item;
                if (!result(item, depth + 1)) return false;
                out.items.push_back(std::move(item));
                if (peek() == ',') { skip(); continue; }
                if (peek() == '}') { skip(); return true; }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            out.kind = MiValue::Kind::List;
            skip();
            if (peek() == ']') {
                skip();
                return true;
            }
            for (;;) {
                MiItem item;
                // A list holds either values or results.
                if (peek() == '"' || peek() == '{' || peek() == '[') {
                    if (!value(item.second, depth + 1)) return false;
                } else if (!result(item, depth + 1)) {
                    return false;
                }
                // A plain value leaves item.first empty, while a result such as frame={...} keeps
                // its name, so find() works on lists of results.
                out.items.push_back(std::move(item));
                if (peek() == ',') { skip(); continue; }
                if (peek() == ']') { skip(); return true; }
                return fail("expected ',' or ']'");
            }
        }
        return fail("expected a value");
    }

    bool result(MiItem& out, int depth) {
        if (!name(out.first)) return false;
        if (peek() != '=') return fail("expected '='");
        skip();
        // The depth goes on unchanged: a name is not a level, only the tuple or list around it is.
        return value(out.second, depth);
    }

    MiParseError error;

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

MiParsed parseMiLine(std::string_view line) {
    MiParsed out;
    // A line end the caller left, and trailing blanks gdb writes after the prompt.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    // The prompt has no lead character or class, so it is answered here with a default record;
    // further down it would be an error.
    if (line == "(gdb)") {
        out.record = MiRecord{};
        return out;
    }
    Reader r(line);
    MiRecord rec;
    if (r.peek() >= '0' && r.peek() <= '9') {
        std::uint64_t t = 0;
        while (r.peek() >= '0' && r.peek() <= '9') {
            t = t * 10 + static_cast<std::uint64_t>(r.peek() - '0');
            // Tested after each digit, so `t` never gets near the 64-bit limit however many digits
            // follow.
            if (t > 0xFFFFFFFFu) {
                r.fail("token too large");
                out.error = r.error;
                return out;
            }
            r.skip();
        }
        rec.token = static_cast<std::uint32_t>(t);
    }
    const char lead = r.peek();
    switch (lead) {
    case '^': rec.kind = MiKind::Result; break;
    case '*': rec.kind = MiKind::Exec; break;
    case '+': rec.kind = MiKind::Status; break;
    case '=': rec.kind = MiKind::Notify; break;
    case '~': rec.kind = MiKind::Console; break;
    case '@': rec.kind = MiKind::Target; break;
    case '&': rec.kind = MiKind::Log; break;
    default:
        r.fail("not a record");
        out.error = r.error;
        return out;
    }
    r.skip();
    // find() gives nothing on a String, so the kind must be set for the results to be searchable
    // by name.
    rec.results.kind = MiValue::Kind::Tuple;
    if (lead == '~' || lead == '@' || lead == '&') {
        // If cString failed, its own error stays; the text below is stored only when the string
        // was fine but something follows it.
        if (!r.cString(rec.text) || !r.atEnd()) {
            r.fail("text after the string");
            out.error = r.error;
            return out;
        }
        out.record = std::move(rec);
        return out;
    }
    const std::size_t start = r.pos();
    while (!r.atEnd() && r.peek() != ',') r.skip();
    // The Reader was made on the trimmed `line`, so its positions are valid indexes here.
    rec.cls = std::string(line.substr(start, r.pos() - start));
    if (rec.cls.empty()) {
        r.fail("expected a class");
        out.error = r.error;
        return out;
    }
    // For ^done,bkpt={number="1"} the class is "done" and one round adds the item "bkpt", a tuple.
    // A bare ^done skips the loop and leaves the results empty.
    while (!r.atEnd()) {
        if (r.peek() != ',') {
            r.fail("expected ','");
            out.error = r.error;
            return out;
        }
        r.skip();
        MiItem item;
        // gdb's download progress writes a bare tuple: kept without a name.
        const char c = r.peek();
        const bool bare = c == '{' || c == '[' || c == '"';
        // On failure out.record is not set, so the results read so far are dropped.
        if (bare ? !r.value(item.second, 0) : !r.result(item, 0)) {
            out.error = r.error;
            return out;
        }
        rec.results.items.push_back(std::move(item));
    }
    out.record = std::move(rec);
    return out;
}

// cString reverses these escapes: a"b becomes "a\"b". The newline must be escaped because
// GdbProcess::send ends a command with one, and a raw one would split it in two. Other bytes pass
// unchanged.
std::string miQuote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

}  // namespace debugger
