#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/options.h"
#include "model/editor_state.h"
#include "model/records.h"
#include "platform/vector_canvas.h"

namespace drawlet {

class ShapeIndex;

// The mouse, in view units, of a redraw that the canvas mouse handler asks for: a press, or a
// move with the left button held. Only such a redraw makes the click selection; the redraws of
// operations, panels and menus only paint, so they never move the selection under the user.
struct Click {
  int64_t X = 0;
  int64_t Y = 0;
};

// What a redraw's click selection changed that the panels show.
struct ClickOutcome {
  bool ShapeChanged = false;
  bool ObjectChanged = false;
  // The selected shapes of the current object after the click, ascending, when the click test
  // knows them without a pass over every shape.
  std::optional<std::vector<int64_t>> Selected;
  // Whether the redraw made the click selection, which may have changed any flag.
  bool Tested = false;
};

// Whether this redraw makes the click selection: no shape is being created and the press's hit
// is not taken yet.
bool TakesClick(const EditorState& state);

// The click selection at (x, y), the mouse in view units, over the shapes a redraw paints in its
// order: the topmost shape whose figure holds it becomes current with its object (Shift adds it
// to the selection instead), and every other shape's flag is settled. The canvas, drawing at
// the zoom, holds each figure for the exact test and is left with an empty path. With a valid
// index of the drawing, only the shapes it files under the mouse are tested.
ClickOutcome SelectAtClick(Document& doc, EditorState& state, const sVdOptions& options,
                           platform::VectorCanvas& canvas, int64_t x, int64_t y, const ShapeIndex* index = nullptr);

// Takes the hit for this press and records, for the Move tool, each selected point's offset from
// the mouse; or, with the Select tool and no hit, empties the current object's selection. The
// selected shapes, when known, spare a pass over every shape.
void SettleHit(Document& doc, EditorState& state, int64_t x, int64_t y, const std::vector<int64_t>* selected = nullptr);

}  // namespace drawlet
