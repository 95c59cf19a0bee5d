// Worker threads block the signals that end Zarn (hang-up, terminate,
// interrupt, quit), so that those run their handlers on the main thread:
// the handlers write the recovery copies of the texts the main thread
// edits and give the terminal back.
#pragma once

namespace term {

// Call first thing in a thread that Zarn starts.
void blockEndingSignalsInThisThread();

}  // namespace term
