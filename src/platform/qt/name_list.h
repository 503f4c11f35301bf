#pragma once

#include <QStringList>
#include <QStringListModel>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

namespace drawlet::platform {

// A list of names where each click toggles one name's selection. The names live in one string
// model, so a list of a hundred thousand is replaced in a single step. onUserChange runs for
// the selection changes a user makes, never for those made through this class.
// It is a table of one column without headers or grid, as a list view lays out every row again
// each time one is put in or taken out (8 ms at 100,000 names), where a table of fixed rows does not.
class NameList : public QTableView {
 public:
  explicit NameList(std::function<void()> onUserChange);

  // Shows the names with none selected; the same names again keep the model and the scroll
  // position, since an undo refills the list of a hundred thousand names each time.
  void SetNames(const std::vector<std::string>& names);
  // Replaces count names from first on (all from first on when count is negative) by names, none
  // selected; a few are taken out or put in row by row, so the list is not made anew.
  void ReplaceNames(int64_t first, int64_t count, const std::vector<std::string>& names);
  void AddName(const std::string& name);
  int Count() const;
  QString NameAt(int row) const;
  // The selected rows, ascending: asked of the selection, not row by row, as a list may hold 100,000.
  std::vector<int64_t> SelectedRows() const;
  void Select(int row, bool selected);
  // Selects exactly these rows (ascending) and scrolls row shown into view (none when -1).
  void Mark(const std::vector<int64_t>& rows, int64_t shown);
  // Selects row alone and makes it current; a row outside the list clears the selection.
  void SelectOnly(int row);
  // The lowest selected row, -1 when none is.
  int LowestSelected() const;
  QString CurrentName() const;

 protected:
  // Home and End go to the first and last name, as in a list, not to the row's first column.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void changeEvent(QEvent* event) override;

 private:
  // Rows as high as a list view of the same font and style makes them.
  void FitRowHeight();
  // Replaces the replaced names from row from on by those from begin to end.
  void Splice(size_t from, size_t replaced, std::vector<std::string>::const_iterator begin,
              std::vector<std::string>::const_iterator end);

  QStringListModel names_;
  std::vector<std::string> shown_;  // what names_ holds
  bool quiet_ = false;
};

}  // namespace drawlet::platform
