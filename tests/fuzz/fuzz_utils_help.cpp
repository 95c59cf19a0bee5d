// Help files of any content: the reader keeps every link inside its topic's
// text, and every topic lays out and searches at any width without leaving
// its lines; so does the operation-code list with the X64 names joined.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "utils/help_file.h"
#include "utils/help_layout.h"
#include "utils/opcode_list.h"
#include "utils/topic_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const utils::HelpFile file = utils::parseHelpFile(bytes);
    const int width = size > 0 ? 1 + data[0] % 90 : 40;
    for (const auto& [ctx, topic] : file.topics) {
        const std::string text = topic.text();
        for (const utils::HelpLink& l : topic.links)
            if (l.length == 0 || std::size_t(l.offset) + l.length > text.size()) std::abort();
        const utils::HelpLayout layout = utils::layoutTopic(topic, width);
        for (const utils::PlacedLink& p : layout.links)
            if (p.line < 0 || p.line >= static_cast<int>(layout.lines.size())) std::abort();
        (void)utils::searchOpcodeList(layout, bytes.substr(0, 8));
        (void)utils::linkByPrefix(layout, bytes.substr(1, 4));
        // A placed link lies inside its line.
        for (const utils::PlacedLink& p : layout.links)
            if (p.column < 0 || p.text.size() > layout.lines[static_cast<std::size_t>(p.line)].size()) std::abort();
    }
    utils::HelpFile joined = file;
    utils::addModernNames(joined);
    const utils::HelpTopic list = joined.topic(utils::hcOpcodeList);
    const std::string listText = list.text();
    for (const utils::HelpLink& l : list.links)
        if (l.length == 0 || std::size_t(l.offset) + l.length > listText.size()) std::abort();
    const utils::HelpLayout listLayout = utils::layoutTopic(list, width);
    (void)utils::searchOpcodeList(listLayout, bytes.substr(0, 8));
    const utils::TopicQuery q =
        utils::makeTopicQuery(bytes.substr(0, 12), bytes.substr(std::min<std::size_t>(size, 12), 40), bytes.substr(0, 6), nullptr);
    const utils::TopicSearchResult r = utils::searchTopic(joined, listLayout, q);
    if (r.kind == utils::TopicSearchResult::Kind::FollowLink &&
        (r.link < 0 || r.link >= static_cast<int>(listLayout.links.size())))
        std::abort();
    (void)utils::topicSearchKeyword(bytes.substr(0, 300), nullptr);
    return 0;
}
