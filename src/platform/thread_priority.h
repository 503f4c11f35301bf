#pragma once

namespace drawlet::platform {

// Lets every other thread of the program go first when the cores are busy: the painters paint in
// what the window leaves over, so its events are not kept waiting for a core.
void YieldToOtherThreads();

// How much this thread gives way, as the system counts it: 0 for a thread that does not.
int ThreadGivesWay();

}  // namespace drawlet::platform
