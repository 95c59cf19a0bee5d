// The application's command table: ranges of command codes, each with the
// handler that carries them out. Codes without a handler are left alone.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tv/commands.h"

namespace app {

class CommandDispatcher {
public:
    using Handler = std::function<void(tv::CommandCode)>;

    void add(tv::CommandCode first, tv::CommandCode last, Handler handler);
    void add(tv::CommandCode code, Handler handler) { add(code, code, std::move(handler)); }
    bool handles(tv::CommandCode code) const { return find(code) != nullptr; }
    // Runs the handler of `code`; false when it has none.
    bool dispatch(tv::CommandCode code) const;

private:
    struct Row {
        tv::CommandCode first, last;
        Handler handler;
    };
    std::vector<Row> rows_;
    const Row* find(tv::CommandCode code) const;
};

}  // namespace app
