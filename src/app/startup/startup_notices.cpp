/*
 * Takes over the list before the first box opens, so notices added meanwhile wait for a later
 * call.
 */
#include "app/startup/startup_notices.h"

#include "tv/message_box.h"

namespace app {

void showStartupNotices(tv::Program& program, std::vector<std::string>& notices) {
    const std::vector<std::string> shown = std::move(notices);
    notices.clear();
    for (const std::string& text : shown) tv::messageBox(program, text, tv::mfError | tv::mfOKButton);
}

}  // namespace app
