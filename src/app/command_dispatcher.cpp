#include "app/command_dispatcher.h"

namespace app {

void CommandDispatcher::add(tv::CommandCode first, tv::CommandCode last, Handler handler) {
    rows_.push_back({first, last, std::move(handler)});
}

const CommandDispatcher::Row* CommandDispatcher::find(tv::CommandCode code) const {
    const auto v = tv::value(code);
    for (const auto& r : rows_)
        if (v >= tv::value(r.first) && v <= tv::value(r.last)) return &r;
    return nullptr;
}

bool CommandDispatcher::dispatch(tv::CommandCode code) const {
    const Row* r = find(code);
    if (!r) return false;
    // The handler may add rows (a rebuilt menu); run a copy.
    const Handler h = r->handler;
    h(code);
    return true;
}

}  // namespace app
