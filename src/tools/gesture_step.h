#pragma once

#include <cstdint>
#include <vector>

#include "document/session.h"

namespace drawlet {

// A canvas gesture is one undo step from its press to its release. The press opens it with the
// selection; a shape the press itself changes joins before it changes, and the shapes the drag
// will transform join once the click of the press (or of the move that takes a shape the press
// missed) has made the selection; the release closes it. A press whose release was lost first
// closes the step it left. BeginGestureStep returns the shapes the press may change.
std::vector<int64_t> BeginGestureStep(Session& s);
// A creation gesture changes no selection (its press makes no click) and its drag only the shape it
// adds, which joins the step as it is added: its step starts with no copy of every flag.
void BeginCreationStep(Session& s);
void JoinTransformedShapes(Session& s, const std::vector<int64_t>& transformed);
// The shapes of the current object a tool works on: the current one and the selected ones,
// ascending.
std::vector<int64_t> TransformedShapes(const Session& s);
// The same from a click's selection of the current object, ascending, without a pass over the shapes.
std::vector<int64_t> TransformedShapes(const Session& s, const std::vector<int64_t>& selected);
void EndGestureStep(Session& s);

}  // namespace drawlet
