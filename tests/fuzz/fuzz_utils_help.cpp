// Help files of any content: the reader keeps every link inside its topic's
// text, and every topic lays out and searches at any width without leaving
// its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "utils/help_file.h"
#include "utils/help_layout.h"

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
        (void)utils::linkByInitial(layout, size > 1 ? static_cast<char>(data[1]) : 'A');
    }
    (void)utils::topicSearchKeyword(bytes.substr(0, 300), nullptr);
    return 0;
}
