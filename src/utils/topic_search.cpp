/*
 * Turns the word at the cursor into a query and looks for its help topic. makeTopicQuery orders
 * the spellings to try, and searchTopic tries them against the displayed list and the names in the
 * help file. The result is a link to follow, a topic to open directly, or at best a link to
 * select. Vector operands are considered first, because one mnemonic can name both an older
 * instruction and a vector one.
 */
#include "utils/topic_search.h"

#include <cctype>

#include "text/strings.h"

namespace utils {

namespace {

// Whether the operands name an XMM, YMM or ZMM register (Intel or AT&T).
bool namesVectorRegister(std::string_view operands) {
    // The name must start a word and be followed by a digit: "%xmm0" counts, "myxmm0" does not,
    // nor does "xmmword ptr [rax]", where a W follows. The search goes on after a miss, so
    // "xmmword ptr [rax], xmm1" counts.
    const std::string u = text::upper(operands);
    for (std::string_view reg : {"XMM", "YMM", "ZMM"}) {
        for (std::size_t at = u.find(reg); at != std::string::npos; at = u.find(reg, at + 1)) {
            const bool startsWord = at == 0 || !(std::isalnum(static_cast<unsigned char>(u[at - 1])) || u[at - 1] == '_');
            if (startsWord && at + 3 < u.size() && std::isdigit(static_cast<unsigned char>(u[at + 3]))) return true;
        }
    }
    return false;
}

// The link of the list that leads to `ctx`, -1 none.
int linkTo(const HelpLayout& list, tv::HelpCtx ctx) {
    for (std::size_t i = 0; i < list.links.size(); ++i)
        if (list.links[i].target == ctx) return static_cast<int>(i);
    return -1;
}

TopicSearchResult open(const HelpLayout& list, tv::HelpCtx ctx) {
    // A link is preferred to opening the topic directly, so that going back selects the entry that
    // was followed.
    if (const int l = linkTo(list, ctx); l >= 0) return {TopicSearchResult::Kind::FollowLink, l, {}};
    return {TopicSearchResult::Kind::OpenTopic, -1, ctx};
}

std::optional<TopicSearchResult> searchVectorForm(const HelpFile& file, const HelpLayout& list, const std::string& k) {
    if (k.empty()) return std::nullopt;
    // The _SSE name goes first: MOVSD with an XMM operand opens MOVSD_SSE if the help file has it,
    // and not the string move.
    for (const std::string& name : {k + "_SSE", std::string(kModernTopicPrefix) + k})
        if (const auto ctx = file.find(name)) return open(list, *ctx);
    return std::nullopt;
}

// Expects k in upper case, as the suffix letters below are capitals. The steps run from the
// closest match to the loosest.
std::optional<TopicSearchResult> searchSpelling(const HelpFile& file, const HelpLayout& list, const std::string& k) {
    if (k.empty()) return std::nullopt;
    const std::string modern = std::string(kModernTopicPrefix) + k;
    const OpcodeSearch found = searchOpcodeList(list, k);
    if (found.matched) return TopicSearchResult{TopicSearchResult::Kind::FollowLink, found.link, {}};
    // A name the list does not show (SETNE, FNINIT) may be another name of a topic.
    if (const auto named = file.find(k); named && !text::upper(k).starts_with(kModernTopicPrefix)) return open(list, *named);
    if (const auto ctx = file.find(modern)) return open(list, *ctx);
    const char last = k.back();
    // Last, so that a full name ending in one of these letters wins over its shortened form. ADDQ
    // without a topic of its own tries ADD behind the prefix; at least two letters must remain.
    if (k.size() > 2 && std::string_view("BWLQST").find(last) != std::string_view::npos)
        if (const auto ctx = file.find(modern.substr(0, modern.size() - 1))) return open(list, *ctx);
    return std::nullopt;
}

}  // namespace

TopicQuery makeTopicQuery(std::string_view word, std::string_view operands, std::optional<std::string_view> attBase,
                          const std::function<bool(std::string_view)>& isJumpOrCall) {
    TopicQuery q;
    const std::optional<std::string> k = topicSearchKeyword(word, isJumpOrCall);
    if (!k) return q;
    q.keyword = *k;
    const std::string upper = text::upper(word.substr(0, kMaxKeyword));
    // Keeps the exact word when the keyword is a general form: "jne" searches for "Jxx" first,
    // then "JNE".
    if (upper != q.keyword) q.alternatives.push_back(upper);
    if (attBase && *attBase != upper)
        if (auto b = topicSearchKeyword(*attBase, isJumpOrCall)) {
            // AT&T operands without a vector or MMX register: the GNU as
            // meaning comes first (movq %rax, %rbx is MOV, not MMX's MOVQ).
            const std::string u = text::upper(operands);
            // For movq with base MOV, "%rax, %rbx" gives keyword MOV and alternative MOVQ; "%mm0,
            // %rax" keeps MOVQ first and adds MOV at the end.
            const bool att = u.find('%') != std::string::npos;
            if (att && !namesVectorRegister(u) && u.find("%MM") == std::string::npos) {
                q.alternatives.insert(q.alternatives.begin(), q.keyword);
                q.keyword = *b;
            } else {
                q.alternatives.push_back(*b);
            }
        }
    q.operands = std::string(operands);
    return q;
}

TopicSearchResult searchTopic(const HelpFile& file, const HelpLayout& list, const TopicQuery& query) {
    // All spellings are tried as vector forms before any is tried the ordinary way, so a vector
    // topic of an alternative wins over an ordinary topic of the keyword.
    if (namesVectorRegister(query.operands)) {
        if (auto r = searchVectorForm(file, list, text::upper(query.keyword))) return *r;
        for (const std::string& a : query.alternatives)
            if (auto r = searchVectorForm(file, list, text::upper(a))) return *r;
    }
    if (auto r = searchSpelling(file, list, text::upper(query.keyword))) return *r;
    for (const std::string& a : query.alternatives)
        if (auto r = searchSpelling(file, list, text::upper(a))) return *r;
    TopicSearchResult none;
    // Nothing fitted, so the link passed on is one to select and not to follow, or -1. Only the
    // keyword is used for it, not the alternatives.
    none.link = searchOpcodeList(list, query.keyword).link;
    return none;
}

std::string noTopicNote(std::string_view keyword) { return "No help topic for " + std::string(keyword) + "."; }

}  // namespace utils
