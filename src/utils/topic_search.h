// The topic search's choice of topic: the keyword made of the word at the
// cursor, the further spellings the caller knows (an AT&T name's Intel
// mnemonic), and the operands, which decide between instructions of one
// name (CMPSD with XMM operands is the SSE compare, bare CMPSD the string
// compare).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/help_file.h"
#include "utils/help_layout.h"

namespace utils {

struct TopicQuery {
    std::string keyword;                    // as topicSearchKeyword makes it
    std::vector<std::string> alternatives;  // tried after it, in order
    std::string operands;                   // the text after the word, may be empty
};

// The query of a search on `word` with `operands`: the keyword, then the
// word itself when the keyword changed it (MOVSD's SSE form is no MOVS),
// then `attBase`, the Intel mnemonic of an AT&T spelling, when there is one.
TopicQuery makeTopicQuery(std::string_view word, std::string_view operands, std::optional<std::string_view> attBase,
                          const std::function<bool(std::string_view)>& isJumpOrCall);

struct TopicSearchResult {
    enum class Kind { FollowLink, OpenTopic, NotFound } kind = Kind::NotFound;
    int link = -1;          // FollowLink: the list's link; NotFound: the link to select, -1 none
    tv::HelpCtx topic{0};   // OpenTopic
};

// Searches the operation-code list `list` (laid out) and the topic names of
// `file` for the query: when the operands name a vector register, a topic
// of the SSE form of any spelling (NAME_SSE, then X64.NAME); then for each
// spelling in turn the list's link, another name of a topic, the
// reference's X64.NAME (an AT&T size letter at the end may be dropped for
// it). Nothing found: the first link with the keyword's initial, to select.
TopicSearchResult searchTopic(const HelpFile& file, const HelpLayout& list, const TopicQuery& query);

// The note for the status line when the search found nothing.
std::string noTopicNote(std::string_view keyword);

}  // namespace utils
