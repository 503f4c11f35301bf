#pragma once

namespace drawlet {

struct App;

// Marks this run as under way, beside its automatic save; a run that ended without closing
// (a crash, a kill) left its mark, and its automatic save is offered to be opened, once.
void OfferUnclosedRunsWork(App& app);
// The run closed: no later start offers its automatic save.
void MarkRunClosed(App& app);

}  // namespace drawlet
