#include "platform/qt/name_list.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace drawlet::platform {

namespace {

// Names put in or taken out that are set row by row rather than the list made anew.
constexpr size_t FewNames = 64;

// Marks the changes made by the program, so they raise no event.
class Quiet {
 public:
  explicit Quiet(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Quiet() { flag_ = before_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

NameList::NameList(std::function<void()> onUserChange) {
  setModel(&names_);
  setSelectionMode(QAbstractItemView::MultiSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitRowHeight();
  QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   [this, onUserChange = std::move(onUserChange)] {
                     if (!quiet_) onUserChange();
                   });
}

void NameList::SetNames(const std::vector<std::string>& names) {
  const Quiet quiet(quiet_);
  // A list that only grew or shrank by a few names at its end keeps the rows it shares and its
  // scroll position: a new shape in a drawing of 100,000 no longer makes them all again.
  const size_t common = std::min(names.size(), shown_.size());
  const size_t changed = std::max(names.size(), shown_.size()) - common;
  if (changed <= FewNames && std::equal(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(common),
                                        shown_.begin())) {
    Splice(common, shown_.size() - common, names.begin() + static_cast<std::ptrdiff_t>(common), names.end());
    return;
  }
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) texts.append(QString::fromStdString(name));
  names_.setStringList(texts);
  shown_ = names;
}

void NameList::ReplaceNames(int64_t first, int64_t count, const std::vector<std::string>& names) {
  const size_t from = std::min(static_cast<size_t>(std::max<int64_t>(first, 0)), shown_.size());
  const size_t replaced = count < 0 ? shown_.size() - from : std::min(static_cast<size_t>(count), shown_.size() - from);
  if (replaced == names.size() && replaced <= FewNames) {
    // Names changed in place: the rows stay, so the list is not laid out again.
    const Quiet quiet(quiet_);
    selectionModel()->clear();
    for (size_t k = 0; k < replaced; ++k) {
      if (shown_[from + k] == names[k]) continue;
      names_.setData(names_.index(static_cast<int>(from + k)), QString::fromStdString(names[k]));
      shown_[from + k] = names[k];
    }
    return;
  }
  if (replaced <= FewNames && names.size() <= FewNames) {
    Splice(from, replaced, names.begin(), names.end());
    return;
  }
  std::vector<std::string> all(shown_.begin(), shown_.begin() + static_cast<std::ptrdiff_t>(from));
  all.insert(all.end(), names.begin(), names.end());
  all.insert(all.end(), shown_.begin() + static_cast<std::ptrdiff_t>(from + replaced), shown_.end());
  SetNames(all);
}

void NameList::Splice(size_t from, size_t replaced, std::vector<std::string>::const_iterator begin,
                      std::vector<std::string>::const_iterator end) {
  const Quiet quiet(quiet_);
  selectionModel()->clear();
  const auto added = static_cast<size_t>(end - begin);
  if (replaced > 0) names_.removeRows(static_cast<int>(from), static_cast<int>(replaced));
  if (added > 0) {
    names_.insertRows(static_cast<int>(from), static_cast<int>(added));
    for (size_t k = 0; k < added; ++k) {
      names_.setData(names_.index(static_cast<int>(from + k)), QString::fromStdString(*(begin + static_cast<std::ptrdiff_t>(k))));
    }
  }
  const auto at = shown_.begin() + static_cast<std::ptrdiff_t>(from);
  shown_.insert(shown_.erase(at, at + static_cast<std::ptrdiff_t>(replaced)), begin, end);
}

void NameList::AddName(const std::string& name) {
  const Quiet quiet(quiet_);
  const int row = names_.rowCount();
  names_.insertRows(row, 1);
  names_.setData(names_.index(row), QString::fromStdString(name));
  shown_.push_back(name);
}

void NameList::FitRowHeight() {
  const QStringListModel sample(QStringList{QStringLiteral("Xg")});
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  verticalHeader()->setDefaultSectionSize(itemDelegate()->sizeHint(option, sample.index(0)).height());
}

void NameList::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitRowHeight();
}

QModelIndex NameList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(action, modifiers);
}

int NameList::Count() const { return names_.rowCount(); }

QString NameList::NameAt(int row) const { return names_.data(names_.index(row), Qt::DisplayRole).toString(); }

// Read from the ranges: Qt's selectedRows() tests every row against every range, 100 ms and more
// for a list of 100,000 rows all marked.
std::vector<int64_t> NameList::SelectedRows() const {
  std::vector<int64_t> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void NameList::Select(int row, bool selected) {
  if (row < 0 || row >= Count()) return;
  const Quiet quiet(quiet_);
  selectionModel()->select(names_.index(row),
                           selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void NameList::Mark(const std::vector<int64_t>& rows, int64_t shown) {
  const Quiet quiet(quiet_);
  // Runs of rows as ranges: all 100,000 rows of a select-all are one.
  QItemSelection selection;
  const int count = Count();
  for (size_t k = 0; k < rows.size();) {
    size_t end = k + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
    const int64_t first = std::max<int64_t>(rows[k], 0);
    const int64_t last = std::min<int64_t>(rows[end - 1], count - 1);
    if (first <= last) selection.select(names_.index(static_cast<int>(first)), names_.index(static_cast<int>(last)));
    k = end;
  }
  // One column, so each range is whole rows already: selecting by rows, or replacing one selection
  // by another, merges the ranges pairwise, minutes for 50,000 rows apart.
  selectionModel()->clearSelection();
  selectionModel()->select(selection, QItemSelectionModel::Select);
  if (shown < 0 || shown >= count) return;
  const QModelIndex row = names_.index(static_cast<int>(shown));
  selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
  scrollTo(row);
}

void NameList::SelectOnly(int row) {
  const Quiet quiet(quiet_);
  selectionModel()->clearSelection();
  if (row >= 0 && row < Count()) {
    selectionModel()->setCurrentIndex(names_.index(row), QItemSelectionModel::ClearAndSelect);
  }
}

int NameList::LowestSelected() const {
  const std::vector<int64_t> rows = SelectedRows();
  return rows.empty() ? -1 : static_cast<int>(rows.front());
}

QString NameList::CurrentName() const {
  return currentIndex().isValid() ? currentIndex().data().toString() : QString();
}

}  // namespace drawlet::platform
