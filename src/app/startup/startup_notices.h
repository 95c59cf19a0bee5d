// What start-up had to say while no window existed yet (a damaged or
// outdated configuration file): shown in message boxes once the desktop is
// up, since the console lines would be hidden behind it.
#pragma once
#include <string>
#include <vector>

namespace tv {
class Program;
}

namespace app {

// Shows each notice in an error box with OK, in order, and forgets them.
void showStartupNotices(tv::Program& program, std::vector<std::string>& notices);

}  // namespace app
