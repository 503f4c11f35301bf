/*
 * Drives the fixture's `controls` object by numeric id against the real Qt widgets it builds in
 * `window`, and watches `sink.Events` for what reaches the program. CreateContainer, CreateFrame,
 * AddTab and CreateScrollArea open a parent that the following creations go into until
 * CloseContainer, so the order of calls decides the nesting. Each test checks one contract: the
 * widget class and parent, geometry as given, states and texts read back, list contents and
 * selection, or which changes raise events. The list box is a NameList, read through NameAt,
 * CurrentName and SelectedItems.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <functional>

#include "platform/qt/name_list.h"
#include "qt_fixture.h"

namespace drawlet::platform {
namespace {

using ControlsTest = QtWindowTest;

// Creates one control per case and checks its Qt class, its parent, and whether a button is
// checkable.
TEST_F(ControlsTest, EachKindMakesItsWidget) {
  struct Case {
    ControlKind Kind;
    // Min and Max are the range of a Spin; in these cases a Min of 1 on a Button or ImageButton is
    // what asks for a checkable widget.
    int64_t Min, Max;
    const char* ClassName;
    bool Toggle;
  };
  const std::vector<Case> cases = {
      {ControlKind::Spin, -10, 10, "QSpinBox", false},       {ControlKind::String, 0, 0, "QLineEdit", false},
      {ControlKind::Button, 0, 0, "QPushButton", false},     {ControlKind::Button, 1, 0, "QPushButton", true},
      {ControlKind::CheckBox, 0, 0, "QCheckBox", true},      {ControlKind::Combo, 0, 0, "QComboBox", false},
      {ControlKind::ListBox, 0, 0, "QTableView", false},     {ControlKind::ImageButton, 0, 0, "QToolButton", false},
      {ControlKind::ImageButton, 1, 0, "QToolButton", true},
  };
  // One empty OwnedImage is handed to every case; only the last image button's icon is checked
  // after the loop.
  auto image = std::make_shared<OwnedImage>();
  // Pre-incremented in the call, so the first case gets 101 and the ninth 109. The checks after
  // the loop rely on that numbering: 101 spin, 106 combo, 107 list box, 109 toggle image button.
  int64_t id = 100;
  for (const Case& c : cases) {
    // Button and ImageButton each appear twice, so the trace adds "toggle" to tell their failures
    // apart.
    SCOPED_TRACE(c.ClassName + std::string(c.Toggle ? " toggle" : ""));
    ASSERT_TRUE(controls.CreateControl(++id, c.Kind, {5, 10, 50, 20}, "Up", c.Min, c.Max, image));
    QWidget* widget = controls.Widget(id);
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), c.ClassName);
    // With no container open, every control is placed directly in the window's control area.
    EXPECT_EQ(widget->parentWidget(), window.ControlArea());
    // qobject_cast gives null for widgets that are not buttons, so only the push, check and tool
    // button cases check checkability.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->isCheckable(), c.Toggle);
    }
  }

  auto* spin = qobject_cast<QSpinBox*>(controls.Widget(101));
  EXPECT_EQ(spin->minimum(), -10);
  EXPECT_EQ(spin->maximum(), 10);
  EXPECT_TRUE(spin->alignment().testFlag(Qt::AlignRight));
  EXPECT_FALSE(qobject_cast<QComboBox*>(controls.Widget(106))->isEditable());
  // The list box reports QTableView as its class name yet is reached with dynamic_cast, a C++ type
  // check rather than Qt's meta-object one.
  EXPECT_EQ(dynamic_cast<NameList*>(controls.Widget(107))->selectionMode(), QAbstractItemView::MultiSelection);
  EXPECT_EQ(qobject_cast<QAbstractButton*>(controls.Widget(109))->icon().actualSize(QSize(25, 25)), QSize(2, 2));
}

// A String control made with Min 1 drops typed non-digits, so "a1b2" leaves "12". One made with
// Min 0 keeps its initial "x" and appends what is typed, giving "xa1".
TEST_F(ControlsTest, StringFieldTakesOnlyDigitsWhenMinIsOne) {
  ASSERT_TRUE(controls.CreateControl(1, ControlKind::String, {0, 0, 80, 20}, "", 1, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(2, ControlKind::String, {0, 30, 80, 20}, "x", 0, 0, nullptr));
  QTest::keyClicks(controls.Widget(1), "a1b2");
  QTest::keyClicks(controls.Widget(2), "a1");
  EXPECT_EQ(controls.Text(1), "12");
  EXPECT_EQ(controls.Text(2), "xa1");
}

// The combo at (383, 2) inside the container at (0, 30) maps to (383, 32) in the control area, so
// child positions are relative to the container. The combo still goes in although 383 + 80 passes
// the container's 400 width.
TEST_F(ControlsTest, GeometryIsReportedAsSetAndContainersNest) {
  ASSERT_TRUE(controls.CreateContainer(1, {0, 30, 400, 30}));
  ASSERT_TRUE(controls.CreateControl(19, ControlKind::Combo, {383, 2, 80, 20}, "", 0, 0, nullptr));
  // Ends the container, so the canvas made next goes back to the control area.
  controls.CloseContainer();
  ASSERT_TRUE(controls.CreateCanvas(0, {155, 30, -4, 500}));

  EXPECT_EQ(controls.Widget(19)->mapTo(window.ControlArea(), QPoint(0, 0)), QPoint(383, 32));
  EXPECT_EQ(controls.Widget(0)->parentWidget(), window.ControlArea());
  const Rect canvas = controls.Geometry(0);
  // Geometry hands back the -4 width exactly as given, while the real widget is expected to be 0
  // wide. The stored rectangle and the widget's geometry can therefore differ.
  EXPECT_EQ(std::vector<int64_t>({canvas.X, canvas.Y, canvas.W, canvas.H}), std::vector<int64_t>({155, 30, -4, 500}));
  EXPECT_EQ(controls.Widget(0)->width(), 0);

  // Once the width is positive, the stored rectangle and the widget's geometry agree.
  controls.SetGeometry(0, {155, 30, 714, 658});
  const Rect moved = controls.Geometry(0);
  EXPECT_EQ(std::vector<int64_t>({moved.X, moved.Y, moved.W, moved.H}), std::vector<int64_t>({155, 30, 714, 658}));
  EXPECT_EQ(controls.Widget(0)->geometry(), QRect(155, 30, 714, 658));
}

// Builds a tabbed panel with a frame on its first page, a second page, then a scroll area holding
// a canvas, and checks where each widget ends up.
TEST_F(ControlsTest, TabsFramesAndScrollAreasHoldTheirControls) {
  ASSERT_TRUE(controls.CreateTabbedPanel(24, {0, 30, 150, 500}));
  ASSERT_TRUE(controls.AddTab(24, "Shapes"));
  // The frame sits at (5, 274) on the tab, yet the spin box made inside it keeps its position (10,
  // 289) relative to the tab page.
  ASSERT_TRUE(controls.CreateFrame(200, {5, 274, 135, 65}, "Center"));
  ASSERT_TRUE(controls.CreateControl(58, ControlKind::Spin, {10, 289, 50, 20}, "", 0, 10, nullptr));
  controls.CloseContainer();
  // AddTab on the same panel sends the following controls to the new page without a CloseContainer
  // between tabs.
  ASSERT_TRUE(controls.AddTab(24, "Color"));
  ASSERT_TRUE(controls.CreateControl(51, ControlKind::Spin, {10, 25, 40, 20}, "", 0, 255, nullptr));
  controls.CloseContainer();
  // The last two numbers are the size of the scrolled content, read back as the area's widget size
  // 108 by 300.
  ASSERT_TRUE(controls.CreateScrollArea(25, {5, 61, 130, 200}, 108, 300));
  // The canvas is wider than the 108-wide content, but it is still parented to the content widget
  // rather than to the area.
  ASSERT_TRUE(controls.CreateCanvas(26, {0, 0, 150, 500}));
  controls.CloseContainer();
  ASSERT_TRUE(controls.CreateCanvas(0, {155, 30, 500, 500}));

  auto* panel = qobject_cast<QTabWidget*>(controls.Widget(24));
  ASSERT_EQ(panel->count(), 2);
  EXPECT_EQ(panel->tabText(0), "Shapes");
  EXPECT_EQ(panel->tabText(1), "Color");
  // A frame only draws its border: the spin box keeps the tab's coordinates.
  EXPECT_EQ(controls.Widget(58)->parentWidget(), panel->widget(0));
  EXPECT_EQ(controls.Widget(58)->pos(), QPoint(10, 289));
  EXPECT_STREQ(controls.Widget(200)->metaObject()->className(), "QGroupBox");
  EXPECT_EQ(controls.Widget(51)->parentWidget(), panel->widget(1));
  // The panel closed after its last tab, so the scroll area and the canvas are at the top.
  auto* area = qobject_cast<QScrollArea*>(controls.Widget(25));
  EXPECT_EQ(area->parentWidget(), window.ControlArea());
  EXPECT_EQ(area->widget()->size(), QSize(108, 300));
  EXPECT_EQ(controls.Widget(26)->parentWidget(), area->widget());
  EXPECT_EQ(controls.Widget(0)->parentWidget(), window.ControlArea());
}

// Removing container 1 takes image button 2 with it, while spin 43 outside it stays.
TEST_F(ControlsTest, RemoveTakesTheControlsInsideAndReusedIdsReplace) {
  ASSERT_TRUE(controls.CreateContainer(1, {0, 0, 400, 30}));
  ASSERT_TRUE(controls.CreateControl(2, ControlKind::ImageButton, {5, 0, 25, 25}, "", 1, 0, nullptr));
  controls.CloseContainer();
  ASSERT_TRUE(controls.CreateControl(43, ControlKind::Spin, {5, 40, 50, 20}, "", 0, 255, nullptr));

  controls.Remove(1);
  EXPECT_FALSE(controls.Exists(1));
  EXPECT_FALSE(controls.Exists(2));
  EXPECT_TRUE(controls.Exists(43));

  QWidget* first = controls.Widget(43);
  // Reusing id 43 with another kind builds a new widget in place of the old one.
  ASSERT_TRUE(controls.CreateControl(43, ControlKind::CheckBox, {5, 40, 50, 20}, "Snap", 0, 0, nullptr));
  EXPECT_NE(controls.Widget(43), first);
  // first is still read after the replacement; the test expects the old widget to be hidden at
  // that point, not yet gone.
  EXPECT_FALSE(first->isVisible());
}

TEST_F(ControlsTest, StatesAreSetAndReadBack) {
  // Empty geometry is enough here, since only states are read.
  ASSERT_TRUE(controls.CreateControl(1, ControlKind::Spin, {}, "", 1, 100000, nullptr));
  ASSERT_TRUE(controls.CreateControl(2, ControlKind::CheckBox, {}, "Snap", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(3, ControlKind::ImageButton, {}, "", 1, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(4, ControlKind::Combo, {}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(5, ControlKind::ListBox, {}, "", 0, 0, nullptr));
  for (const char* item : {"Origin", "Cursor", "Bounding box"}) {
    controls.AddItem(4, item);
    controls.AddItem(5, item);
  }
  // A new list box has no selection, so a state of 0 is a change, not the default.
  EXPECT_EQ(controls.State(5), -1);

  // Set is the value given to SetState and Read is what State must answer.
  struct Case {
    int64_t Id, Set, Read;
  };
  // The spin's range 1..100000 clamps its value, so 0 reads 1 and 200000 reads 100000. The check
  // box and the toggle image button read 1 or 0, and the combo reads its current row. The list box
  // reads the selected row, and -1 clears it.
  const std::vector<Case> cases = {
      {1, 32, 32}, {1, 0, 1},  {1, 200000, 100000}, {2, 1, 1}, {2, 0, 0}, {3, 1, 1},
      {3, 0, 0},   {4, 2, 2},  {4, 0, 0},           {5, 0, 0}, {5, 2, 2}, {5, -1, -1},
  };
  for (const Case& c : cases) {
    controls.SetState(c.Id, c.Set);
    EXPECT_EQ(controls.State(c.Id), c.Read) << "control " << c.Id << " set to " << c.Set;
  }

  // Selecting 2 then 0 keeps both rows selected. State then reads 0, which is both the lowest and
  // the most recently selected row, while SelectedItems lists the rows in ascending order.
  controls.SelectItem(5, 2, true);
  controls.SelectItem(5, 0, true);
  EXPECT_EQ(controls.State(5), 0);
  EXPECT_EQ(controls.SelectedItems(5), (std::vector<int64_t>{0, 2}));
  // The combo's last SetState was 0, so its text is row 0's name.
  EXPECT_EQ(controls.Text(4), "Origin");
  EXPECT_EQ(controls.ItemCount(5), 3);
  controls.ClearItems(5);
  EXPECT_EQ(controls.ItemCount(5), 0);
}

// Filling a list again shows the names given with none selected, whether or not they are the
// names it already shows, and however they got there.
TEST_F(ControlsTest, AListFilledAgainShowsTheNamesWithNoneSelected) {
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {0, 0, 130, 100}, "", 0, 0, nullptr));
  const std::vector<std::string> names = {"Box_0", "Circle_1", "Line_2"};
  struct Case {
    const char* Name;
    std::vector<std::string> Refill;
  };
  const std::vector<Case> cases = {
      {"the same names", names},
      {"one renamed", {"Box_0", "Sun", "Line_2"}},
      {"one more", {"Box_0", "Circle_1", "Line_2", "Box_3"}},
      {"one fewer", {"Box_0", "Circle_1"}},
      {"the first gone", {"Circle_1", "Line_2"}},
      {"none", {}},
  };
  // Each case first makes the list differ from its last fill through AddItem, fills it again, and
  // selects row 1. The case's refill must then drop that selection even when the names are
  // unchanged.
  for (const Case& c : cases) {
    controls.SetItems(45, names);
    controls.AddItem(45, "Added");
    controls.SetItems(45, names);
    controls.SelectItem(45, 1, true);
    controls.SetItems(45, c.Refill);
    ASSERT_EQ(controls.ItemCount(45), static_cast<int64_t>(c.Refill.size())) << c.Name;
    auto* list = dynamic_cast<NameList*>(controls.Widget(45));
    for (size_t i = 0; i < c.Refill.size(); ++i) {
      EXPECT_EQ(list->NameAt(static_cast<int>(i)).toStdString(), c.Refill[i]) << c.Name << ", row " << i;
    }
    EXPECT_TRUE(controls.SelectedItems(45).empty()) << c.Name;
    // With nothing selected, State gives -1.
    EXPECT_EQ(controls.State(45), -1) << c.Name;
  }
}

// Replacing part of a list shows what filling it whole with the same names would, with none
// selected, in place, at the end, or past the few names set row by row.
TEST_F(ControlsTest, APartOfAListReplacedShowsWhatAWholeFillWould) {
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {0, 0, 130, 100}, "", 0, 0, nullptr));
  const std::vector<std::string> names = {"Box_0", "Circle_1", "Line_2", "Curve_3"};
  std::vector<std::string> many;
  for (int k = 0; k < 100; ++k) many.push_back("Many_" + std::to_string(k));
  struct Case {
    const char* Name;
    int64_t First;
    int64_t Count;
    std::vector<std::string> Part;
    std::vector<std::string> Shown;
  };
  // ReplaceItems(id, First, Count, Part) puts Part in place of Count rows from First. A Count of
  // -1 runs to the end, 0 inserts, and a First past the end appends. For example, 1, 2, {"A", "B",
  // "C"} swaps Circle_1 and Line_2 for three names, leaving five rows.
  const std::vector<Case> cases = {
      {"one renamed in place", 1, 1, {"Sun"}, {"Box_0", "Sun", "Line_2", "Curve_3"}},
      {"none renamed", 0, 0, {}, names},
      {"the same names in place", 1, 2, {"Circle_1", "Line_2"}, names},
      {"one added at the end", 4, -1, {"Box_4"}, {"Box_0", "Circle_1", "Line_2", "Curve_3", "Box_4"}},
      {"the last gone", 3, -1, {}, {"Box_0", "Circle_1", "Line_2"}},
      {"the end replaced", 2, -1, {"Star"}, {"Box_0", "Circle_1", "Star"}},
      {"two in place for three", 1, 2, {"A", "B", "C"}, {"Box_0", "A", "B", "C", "Curve_3"}},
      {"one taken out in the middle", 1, 1, {}, {"Box_0", "Line_2", "Curve_3"}},
      {"one put in at the start", 0, 0, {"Star"}, {"Star", "Box_0", "Circle_1", "Line_2", "Curve_3"}},
      {"the first two for one", 0, 2, {"Star"}, {"Star", "Line_2", "Curve_3"}},
      {"past the end", 9, -1, {"Box_9"}, {"Box_0", "Circle_1", "Line_2", "Curve_3", "Box_9"}},
  };
  for (const Case& c : cases) {
    // Every case starts again from the four names with row 2 selected, so each one also checks
    // that the replace clears the selection.
    controls.SetItems(45, names);
    controls.SelectItem(45, 2, true);
    controls.ReplaceItems(45, c.First, c.Count, c.Part);
    ASSERT_EQ(controls.ItemCount(45), static_cast<int64_t>(c.Shown.size())) << c.Name;
    auto* list = dynamic_cast<NameList*>(controls.Widget(45));
    EXPECT_TRUE(controls.SelectedItems(45).empty()) << c.Name;
    for (size_t i = 0; i < c.Shown.size(); ++i) {
      EXPECT_EQ(list->NameAt(static_cast<int>(i)).toStdString(), c.Shown[i]) << c.Name << ", row " << i;
    }
    // The list knows what it shows: a whole fill with the same names changes nothing.
    controls.SetItems(45, c.Shown);
    for (size_t i = 0; i < c.Shown.size(); ++i) {
      EXPECT_EQ(list->NameAt(static_cast<int>(i)).toStdString(), c.Shown[i]) << c.Name << ", refilled row " << i;
    }
  }
  // Many names at once: the list is made anew with the same result.
  controls.SetItems(45, names);
  // Rows 1 to the end are replaced by 100 names, which leaves 1 + 100 = 101 rows with Many_99 at
  // row 100.
  controls.ReplaceItems(45, 1, -1, many);
  ASSERT_EQ(controls.ItemCount(45), 101);
  auto* list = dynamic_cast<NameList*>(controls.Widget(45));
  EXPECT_EQ(list->NameAt(0).toStdString(), "Box_0");
  EXPECT_EQ(list->NameAt(100).toStdString(), "Many_99");
}

// The program marks exactly the rows it gives, quietly, with the row it names in view; the user's
// clicks then toggle rows from there.
TEST_F(ControlsTest, MarkedRowsAreExactlyThoseGivenAndTheShownOneIsInView) {
  // Uses 200 rows in a 100-pixel-high list so that most rows are out of view; show() gives the
  // viewport and visualRect real geometry.
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {0, 0, 130, 100}, "", 0, 0, nullptr));
  std::vector<std::string> names;
  for (int k = 0; k < 200; ++k) names.push_back("Name_" + std::to_string(k));
  controls.SetItems(45, names);
  auto* list = dynamic_cast<NameList*>(controls.Widget(45));
  ASSERT_NE(list, nullptr);
  list->show();
  struct Case {
    const char* Name;
    std::vector<int64_t> Rows;
    int64_t Shown;
    std::vector<int64_t> Marked;
  };
  std::vector<int64_t> all;
  for (int64_t k = 0; k < 200; ++k) all.push_back(k);
  // Rows 200 and 500 lie past the 200 rows and are dropped. A Shown of -1 brings no row into view,
  // and an empty Rows with Shown 0 still checks that row 0 is in view.
  const Case cases[] = {
      {"one far down", {150}, 150, {150}},
      {"runs and single rows", {0, 1, 2, 7, 9, 10}, 9, {0, 1, 2, 7, 9, 10}},
      {"all, none brought into view", all, -1, all},
      {"rows past the end left out", {198, 199, 200, 500}, 198, {198, 199}},
      {"none", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Row 3 is selected first, so each case also shows that MarkItems drops a selection it was not
    // given.
    controls.SelectItem(45, 3, true);
    // Clearing the events first means that only events raised by MarkItems are counted.
    sink.Events.clear();
    controls.MarkItems(45, c.Rows, c.Shown);
    EXPECT_EQ(controls.SelectedItems(45), c.Marked);
    EXPECT_TRUE(sink.Events.empty()) << "no event";
    if (c.Shown >= 0) {
      const QRect row = list->visualRect(list->model()->index(static_cast<int>(c.Shown), 0));
      // contains requires the whole row rectangle inside the viewport, not just part of it.
      EXPECT_TRUE(list->viewport()->rect().contains(row)) << "the shown row is in view";
    }
  }
  // After the marks, a user click on row 5 deselects it in multi-selection mode and raises exactly
  // one event.
  controls.MarkItems(45, {4, 5}, 4);
  const QRect row5 = list->visualRect(list->model()->index(5, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5.center());
  EXPECT_EQ(controls.SelectedItems(45), std::vector<int64_t>{4}) << "a click toggles a marked row off";
  EXPECT_EQ(sink.Events.size(), 1u);
}

// The list is a one-column table, so that putting in or taking out a name does not lay out every
// row again; to the user it is the list view it replaced: rows as high, keys that go through names.
TEST_F(ControlsTest, AListOfNamesLooksAndMovesAsAListView) {
  // Compares the list box with a QListView that has uniform item sizes, holds the same 20 names
  // and has the same 130 by 100 size.
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {0, 0, 130, 100}, "", 0, 0, nullptr));
  std::vector<std::string> names;
  for (int k = 0; k < 20; ++k) names.push_back("Name_" + std::to_string(k));
  controls.SetItems(45, names);
  auto* list = dynamic_cast<NameList*>(controls.Widget(45));
  ASSERT_NE(list, nullptr);

  QStringListModel model;
  QStringList texts;
  for (const std::string& name : names) texts.append(QString::fromStdString(name));
  model.setStringList(texts);
  QListView reference;
  reference.setUniformItemSizes(true);
  reference.setModel(&model);
  reference.resize(130, 100);
  for (int row : {0, 1, 5}) {
    const QRect shown = list->visualRect(list->model()->index(row, 0));
    const QRect expected = reference.visualRect(model.index(row));
    EXPECT_EQ(shown.top(), expected.top()) << "row " << row;
    EXPECT_EQ(shown.height(), expected.height()) << "row " << row;
  }

  // Gives the list the focus so the key clicks below reach it.
  list->setFocus();
  struct Case {
    Qt::Key Key;
    const char* Current;
  };
  // End and Home jump to the last and first names, and Down moves one row. Tab leaves the current
  // name at Name_1.
  const std::vector<Case> cases = {
      {Qt::Key_End, "Name_19"}, {Qt::Key_Home, "Name_0"}, {Qt::Key_Down, "Name_1"}, {Qt::Key_Tab, "Name_1"}};
  for (const Case& c : cases) {
    QTest::keyClick(list, c.Key);
    EXPECT_EQ(list->CurrentName().toStdString(), c.Current) << "after key " << c.Key;
  }
}

// Calls every setter on each kind of control and expects no event in the sink. SetState 1 selects
// row 1 of the combo and of the list.
TEST_F(ControlsTest, ProgrammaticChangesRaiseNoEvents) {
  ASSERT_TRUE(controls.CreateControl(60, ControlKind::Spin, {}, "", -100, 100, nullptr));
  ASSERT_TRUE(controls.CreateControl(46, ControlKind::String, {}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(20, ControlKind::CheckBox, {}, "Snap", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(2, ControlKind::ImageButton, {}, "", 1, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(19, ControlKind::Combo, {}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {}, "", 0, 0, nullptr));
  for (int64_t id : {19, 45}) {
    controls.AddItem(id, "Box_1");
    controls.AddItem(id, "Box_2");
  }
  for (int64_t id : {60, 20, 2, 19, 45}) controls.SetState(id, 1);
  controls.SetText(46, "Shape_3");
  // SetText on the spin box is also a programmatic change and must stay silent.
  controls.SetText(60, "12");
  controls.SelectItem(45, 0, true);
  controls.ClearItems(19);
  controls.ClearItems(45);
  EXPECT_TRUE(sink.Events.empty());
}

// The panels set every field again after each change; a field that already shows the text keeps
// the cursor where the user left it, and a spin box left half typed still shows its value again.
TEST_F(ControlsTest, SettingTheShownTextLeavesTheFieldAsItIs) {
  ASSERT_TRUE(controls.CreateControl(46, ControlKind::String, {0, 0, 80, 20}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(60, ControlKind::Spin, {0, 25, 60, 20}, "", -100, 100, nullptr));
  auto* field = qobject_cast<QLineEdit*>(controls.Widget(46));
  auto* spin = qobject_cast<QSpinBox*>(controls.Widget(60));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(spin, nullptr);
  controls.SetText(46, "Shape_3");
  field->setCursorPosition(2);
  // The text is already shown, so the cursor the user placed at 2 must not move.
  controls.SetText(46, "Shape_3");
  EXPECT_EQ(field->cursorPosition(), 2);
  controls.SetText(46, "Shape_4");
  EXPECT_EQ(field->text().toStdString(), "Shape_4");

  // SetState must write "12" back even though the number asked for is the same one set before the
  // text was erased.
  controls.SetState(60, 12);
  spin->setFocus();
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_Backspace);
  EXPECT_EQ(spin->text().toStdString(), "");
  controls.SetState(60, 12);
  EXPECT_EQ(spin->text().toStdString(), "12");
  EXPECT_EQ(spin->value(), 12);
}

// A user action on each control must raise exactly one Control Changed event carrying that
// control's id, and leave the state given.
TEST_F(ControlsTest, UserChangesRaiseChangedEventsOfTheControl) {
  ASSERT_TRUE(controls.CreateControl(60, ControlKind::Spin, {0, 0, 60, 20}, "", -100, 100, nullptr));
  ASSERT_TRUE(controls.CreateControl(46, ControlKind::String, {0, 25, 80, 20}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(47, ControlKind::Button, {0, 50, 40, 20}, "+", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(20, ControlKind::CheckBox, {0, 75, 60, 20}, "Snap", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(2, ControlKind::ImageButton, {0, 100, 25, 25}, "", 1, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(19, ControlKind::Combo, {0, 130, 100, 20}, "", 0, 0, nullptr));
  ASSERT_TRUE(controls.CreateControl(45, ControlKind::ListBox, {0, 155, 130, 100}, "", 0, 0, nullptr));
  for (int64_t id : {19, 45}) {
    controls.AddItem(id, "Box_1");
    controls.AddItem(id, "Box_2");
  }
  auto* list = dynamic_cast<NameList*>(controls.Widget(45));

  struct Case {
    int64_t Id;
    std::function<void()> Act;
    int64_t StateAfter;
  };
  // Up on the spin goes from 0 to 1, and typing into the String control leaves a state of 0. The
  // push button reads 0 after its click, while the check box and the toggle image button read 1.
  // Down on the combo and a click on the list's row 1 give 1.
  const std::vector<Case> cases = {
      {60, [&] { QTest::keyClick(controls.Widget(60), Qt::Key_Up); }, 1},
      {46, [&] { QTest::keyClicks(controls.Widget(46), "B"); }, 0},
      {47, [&] { QTest::mouseClick(controls.Widget(47), Qt::LeftButton); }, 0},
      {20, [&] { QTest::mouseClick(controls.Widget(20), Qt::LeftButton); }, 1},
      {2, [&] { QTest::mouseClick(controls.Widget(2), Qt::LeftButton); }, 1},
      {19, [&] { QTest::keyClick(controls.Widget(19), Qt::Key_Down); }, 1},
      {45,
       [&] {
         // Item views take mouse input on their viewport, so the click goes there at the centre of
         // row 1.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
       },
       1},
  };
  for (const Case& c : cases) {
    sink.Events.clear();
    c.Act();
    ASSERT_EQ(sink.Events.size(), 1u) << "control " << c.Id;
    EXPECT_EQ(sink.Events[0].Kind, EventKind::Control);
    EXPECT_EQ(sink.Events[0].Id, c.Id);
    EXPECT_EQ(sink.Events[0].Type, ControlEventType::Changed);
    EXPECT_EQ(controls.State(c.Id), c.StateAfter) << "control " << c.Id;
  }
  // The String control's text is the single typed "B".
  EXPECT_EQ(controls.Text(46), "B");
}

}  // namespace
}  // namespace drawlet::platform
