/*
 * Keeps the ascending indices of one object's selected shapes between frames. Of returns a test's
 * list when given one, else adjusts the last list through the single change noted for that object
 * with Follow, else reads every shape's flag. The header's Note and Forget decide whether
 * following is allowed at all.
 */
#include "render/followed_selection.h"

#include <algorithm>

namespace drawlet {

namespace {

// Appends, in ascending order, the indices in [from, to) whose Selected flag is 1, with the range
// clipped to 0 and to LastIndex + 1.
void AddSelected(const std::vector<Shape>& shapes, int64_t from, int64_t to, std::vector<int64_t>& selected) {
  for (int64_t j = std::max<int64_t>(from, 0); j < std::min(to, LastIndex(shapes) + 1); ++j) {
    if (shapes[static_cast<size_t>(j)].Selected == 1) selected.push_back(j);
  }
}

}  // namespace

const std::vector<int64_t>& FollowedSelection::Of(const Document& doc, int64_t object,
                                                  const std::optional<std::vector<int64_t>>& tested) {
  if (tested) {
    selected_ = *tested;
  } else if (!(known_ && object_ == object && Follow(doc))) {
    selected_.clear();
    if (HasIndex(doc.Objects, object)) {
      const std::vector<Shape>& shapes = doc.Objects[static_cast<size_t>(object)].Shapes;
      AddSelected(shapes, 0, LastIndex(shapes) + 1, selected_);
    }
  }
  object_ = object;
  known_ = HasIndex(doc.Objects, object);
  // The notes are used up here, so the next call follows only changes noted after this answer.
  notes_.clear();
  return selected_;
}

// Takes out the shapes a note says went, moves the later ones along and reads the flags of those
// that came; only one note is followed, as the flags between several are not known.
bool FollowedSelection::Follow(const Document& doc) {
  const ChangedShapes* mine = nullptr;
  for (const ChangedShapes& note : notes_) {
    if (note.Object != object_) continue;
    if (mine != nullptr) return false;
    mine = &note;
  }
  if (mine == nullptr) return true;
  if (!HasIndex(doc.Objects, object_)) return false;
  const ChangedShapes& note = *mine;
  const std::vector<Shape>& shapes = doc.Objects[static_cast<size_t>(object_)].Shapes;
  const int64_t end = LastIndex(shapes) + 1;
  const int64_t first = std::max<int64_t>(note.First, 0);
  const bool toTheEnd = note.Count < 0 && !note.MovedAlong();
  // A note with a non-negative Count changed that many shapes in place; otherwise Went shapes left
  // and Came arrived at First. lower_bound below relies on selected_ being ascending.
  const int64_t went = toTheEnd ? 0 : note.Count >= 0 ? note.Count : note.Went;
  const int64_t came = toTheEnd ? 0 : note.Count >= 0 ? note.Count : note.Came;
  const auto from = std::lower_bound(selected_.begin(), selected_.end(), first);
  const auto after = toTheEnd ? selected_.end() : std::lower_bound(from, selected_.end(), first + went);
  std::vector<int64_t> followed(selected_.begin(), from);
  AddSelected(shapes, first, toTheEnd ? end : first + came, followed);
  for (auto j = after; j != selected_.end(); ++j) {
    // E.g. selected {2, 5, 9}, First 4, Went 2, Came 3: 2 is kept, flags 4..6 are read, 5 is
    // dropped, and 9 becomes 10, kept only when below end.
    const int64_t moved = *j - went + came;
    if (moved < end) followed.push_back(moved);
  }
  selected_ = std::move(followed);
  return true;
}

}  // namespace drawlet
