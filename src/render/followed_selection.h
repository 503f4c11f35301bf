#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "document/editor_view.h"
#include "model/records.h"

namespace drawlet {

// The selected shapes of one object, followed through the changes noted to the canvas, so that a
// frame after an edit of a few shapes need not read the flag of every shape of a large object.
class FollowedSelection {
 public:
  // A change may have set flags of shapes that were not noted (a click, a select-all, a load).
  void Forget() {
    known_ = false;
    notes_.clear();
  }
  // Shapes that changed, came or went; their flags are read again.
  void Note(const ChangedShapes& change) {
    if (known_) notes_.push_back(change);
  }
  // The selected shapes of the object, ascending: the click test's answer when it has one, else
  // followed through the notes since the last answer, else read from every shape.
  const std::vector<int64_t>& Of(const Document& doc, int64_t object,
                                 const std::optional<std::vector<int64_t>>& tested);

 private:
  bool Follow(const Document& doc);

  std::vector<int64_t> selected_;
  int64_t object_ = -1;
  bool known_ = false;
  std::vector<ChangedShapes> notes_;
};

}  // namespace drawlet
