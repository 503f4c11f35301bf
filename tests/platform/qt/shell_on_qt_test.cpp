/*
 * Tests the editor's Qt controls, window layout and side panels on a real window. ShellOnQtTest
 * reuses the shared window fixture to check how AddControl places captions and sets states, and
 * how the shape list toggles its selection. LayoutOnQtTest builds every platform port inside a
 * fresh working folder. Its test wires those ports into an App, builds the left panel, the main
 * canvas and the right panel in that order, and then lays out the window. PanelsOnQtTest does the
 * same build in SetUp and adds one object, so its tests can check where controls sit in the tabs
 * and how the object list scrolls.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QSpinBox>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_window.h"
#include "document/object_ops.h"
#include "panels/add_control.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/cairo_images.h"
#include "platform/cairo/cairo_raster_canvas.h"
#include "platform/cairo/cairo_vector_documents.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/local_files.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/name_list.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_questions.h"
#include "platform/qt/qt_system.h"
#include "qt_fixture.h"

namespace fs = std::filesystem;

namespace drawlet::platform {
namespace {

using ShellOnQtTest = QtWindowTest;

// Searches every QLabel below root, at any depth, and returns the first whose text matches
// exactly, trailing spaces included, or nullptr if none does.
QLabel* LabelWithText(QWidget* root, const QString& text) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->text() == text) return label;
  }
  return nullptr;
}

TEST_F(ShellOnQtTest, AddControlPutsTheCaptionLeftOfItsField) {
  // The caption "X " takes 35 pixels starting at x 10, so the field is pushed to 45, which is 10 +
  // 35; the label is placed 2 pixels lower, at y 22.
  AddControl(controls, 50, ControlKind::Spin, 10, 20, 60, 20, "X ", 0, 100, "Position", NoState);
  // With an empty caption no label is made and the field keeps its given x of 10.
  AddControl(controls, 51, ControlKind::Spin, 10, 50, 60, 20, "", 0, 100, "", NoState);

  const QLabel* label = LabelWithText(window.Widget(), "X ");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry(), QRect(10, 22, 35, 20));
  EXPECT_EQ(controls.Geometry(50).X, 45);
  EXPECT_EQ(controls.Widget(50)->toolTip(), "Position");
  EXPECT_EQ(controls.Geometry(51).X, 10);
  EXPECT_EQ(window.Widget()->findChildren<QLabel*>().size(), 1) << "no label without a caption";
}

TEST_F(ShellOnQtTest, AddControlMakesToggleImageButtonsAndSetsEveryStateButNoState) {
  // For an image button, the argument that is 1 here and 0 on the next line decides whether the
  // button toggles, as the two isCheckable checks below show.
  AddControl(controls, 60, ControlKind::ImageButton, 0, 0, 25, 25, "", 1, 0, "", NoState);
  AddControl(controls, 61, ControlKind::ImageButton, 30, 0, 25, 25, "", 0, 0, "", NoState);
  // NoState leaves the spin box at the value the platform gives it, which here equals the low
  // bound of 5.
  AddControl(controls, 62, ControlKind::Spin, 0, 30, 60, 20, "", 5, 10, "", NoState);
  // A state of 7 lies inside 5..10 and is applied as given.
  AddControl(controls, 63, ControlKind::Spin, 0, 60, 60, 20, "", 5, 10, "", 7);
  AddControl(controls, 64, ControlKind::CheckBox, 0, 90, 60, 20, "Snap", 0, 0, "", 1);

  EXPECT_TRUE(qobject_cast<QAbstractButton*>(controls.Widget(60))->isCheckable());
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(controls.Widget(61))->isCheckable());
  EXPECT_EQ(controls.State(62), 5) << "left as the platform makes it";
  EXPECT_EQ(controls.State(63), 7);
  EXPECT_EQ(controls.State(64), 1);
}

// The editor's window-level controls laid out on the real window at 1024 x 768.
class LayoutOnQtTest : public testing::Test {
 protected:
  // The process id in the folder name keeps runs that execute in parallel apart. Any leftover
  // folder from an earlier run is removed first, and making it the working folder sends files
  // written by relative path, such as the Preferences.ini checked below, into it.
  void SetUp() override {
    // One folder per process: ctest runs the tests of this fixture side by side.
    folder_ = fs::temp_directory_path() / ("drawlet-layout-on-qt-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  // The previous working folder is restored before removal, so the folder being deleted is not the
  // current one.
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  fs::path folder_, previous_;
  // Members are built in declaration order, so the router and the window exist before the ports
  // that take them by reference.
  EventRouter router;
  QtMainWindow window{router};
  QtMenus menus{window, router};
  QtControls controls{window, router};
  QtDialogs dialogs{window};
  QtMessageBoxes messages{window};
  QtEventLoop loop{router};
  SteadyClock clock;
  SeededRandom random;
  QtShell shell;
  QtQuestions questions{window};
  LocalFiles files;
  PangoFonts fonts;
  CairoImages images;
  CairoCanvases canvases;
  CairoRasterCanvases rasters;
  CairoVectorDocuments documents;
};

TEST_F(LayoutOnQtTest, CanvasAndPanelsFitA1024By768Window) {
  ASSERT_TRUE(window.Open(1024, 768, "Drawlet 0.10"));
  ASSERT_TRUE(menus.CreateMenuBar());
  menus.Title("Files");
  App app(AppPorts{window, menus, controls, loop, files, dialogs, messages, fonts, images, canvases, clock, random,
                   shell, rasters, questions, documents});
  SetDefaultOptions(app.Options);
  app.Options.PanelW = 150;
  app.Options.ToolBarH = 30;
  BuildLeftPanel(app);
  CreateMainCanvas(app);
  BuildRightPanel(app);
  // Before the layout runs, the right panel (89) starts at 874, which is 1024 minus the 150-pixel
  // panel width.
  EXPECT_EQ(controls.Geometry(89).X, 874) << "at creation";

  LayoutMainWindow(app);

  const int64_t height = 768 - window.MenuBarHeight() - 80;
  const Rect canvas = controls.Geometry(0);
  // The expected numbers leave a 5-pixel gap after the 150-pixel left panel: 155 + 714 = 869. The
  // right panel then moves from 874 to 879.
  EXPECT_EQ(canvas.X, 155);
  EXPECT_EQ(canvas.Y, 30);
  EXPECT_EQ(canvas.W, 714);
  EXPECT_EQ(canvas.H, height);
  EXPECT_EQ(controls.Geometry(89).X, 879);
  EXPECT_EQ(controls.Geometry(89).H, height);
  EXPECT_EQ(controls.Geometry(24).H, height);
  EXPECT_EQ(app.Options.WinW, 1024);
  EXPECT_EQ(app.Options.WinH, 768);
  EXPECT_TRUE(fs::exists(folder_ / "Preferences.ini"));
}

TEST_F(ShellOnQtTest, TheShapeListTogglesAnItemOnEachClick) {
  controls.CreateControl(45, ControlKind::ListBox, {10, 56, 130, 100}, "", 0, 0, nullptr);
  for (const char* name : {"Wall", "Roof", "Door"}) controls.AddItem(45, name);
  auto* list = dynamic_cast<NameList*>(controls.Widget(45));
  ASSERT_NE(list, nullptr);
  // Clicks at the centre of the row's rectangle, in viewport coordinates, because item views take
  // their mouse events on the viewport.
  auto click = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
  };
  // Clicking row 2 and then row 0 with no modifier leaves both selected, so each click toggles its
  // row instead of replacing the selection.
  click(2);
  click(0);
  EXPECT_EQ(controls.SelectedItems(45), (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(controls.State(45), 0) << "the lowest selected item";
  click(0);
  EXPECT_EQ(controls.SelectedItems(45), std::vector<int64_t>{2});
  // One event for each of the three clicks.
  EXPECT_EQ(sink.Events.size(), 3u);

  // Replacing the items clears the selection without raising an event, as the next checks show.
  controls.SetItems(45, {"Sky", "Sun"});
  EXPECT_EQ(controls.ItemCount(45), 2);
  EXPECT_EQ(list->NameAt(1), "Sun");
  EXPECT_EQ(controls.State(45), -1) << "a refill selects nothing";
  EXPECT_EQ(sink.Events.size(), 3u) << "and raises no event";
}

// The editor's panels on the real window; the working folder holds no data, so no icons.
class PanelsOnQtTest : public LayoutOnQtTest {
 protected:
  void SetUp() override {
    LayoutOnQtTest::SetUp();
    // The look is applied before the window opens and before any control is built.
    ApplyEditorLook();
    ASSERT_TRUE(window.Open(1024, 768, "Drawlet 0.10"));
    app = std::make_unique<App>(AppPorts{window, menus, controls, loop, files, dialogs, messages, fonts, images,
                                         canvases, clock, random, shell, rasters, questions, documents});
    SetDefaultOptions(app->Options);
    app->Options.PanelW = 150;
    app->Options.ToolBarH = 30;
    BuildLeftPanel(*app);
    CreateMainCanvas(*app);
    BuildRightPanel(*app);
    LayoutMainWindow(*app);
    // Adding this first object is what enables the shape controls checked in
    // TheTabsHoldTheirControlsAtTheirPlaces.
    AddObject(app->S, 0);
  }
  void TearDown() override {
    // The App is released first, so it is gone before the base fixture restores and removes the
    // working folder.
    app.reset();
    LayoutOnQtTest::TearDown();
  }
  // The title of the tab of a panel that holds a control.
  std::string TabOf(int64_t panelId, int64_t id) {
    auto* panel = qobject_cast<QTabWidget*>(controls.Widget(panelId));
    // Walks up from the control through its parents until a widget is one of the panel's tab
    // pages. indexOf returns -1 for any other widget, and if no page is found the result is an
    // empty string.
    for (QWidget* w = controls.Widget(id); w != nullptr; w = w->parentWidget()) {
      const int index = panel->indexOf(w);
      if (index >= 0) return panel->tabText(index).toStdString();
    }
    return {};
  }
  std::unique_ptr<App> app;
};

TEST_F(PanelsOnQtTest, TheTabsHoldTheirControlsAtTheirPlaces) {
  struct Place {
    int64_t Panel, Id;
    const char* Tab;
    QRect Box;
  };
  const Place places[] = {
      {24, 46, "Shapes", {42, 10, 100, 20}},  {24, 45, "Shapes", {10, 56, 130, 100}},
      {24, 60, "Shapes", {45, 182, 50, 20}},  {24, 57, "Shapes", {42, 385, 50, 20}},
      {24, 51, "Color", {45, 25, 40, 20}},    {24, 67, "Color", {45, 214, 50, 20}},
      {24, 70, "FX", {10, 25, 60, 20}},       {24, 78, "FX", {10, 328, 100, 20}},
      {89, 43, "Object", {5, 10, 50, 20}},    {89, 25, "Object", {5, 61, 130, 200}},
      {89, 41, "Object", {74, 264, 20, 20}},  {89, 36, "Object", {50, 386, 80, 20}},
  };
  for (const Place& place : places) {
    EXPECT_EQ(TabOf(place.Panel, place.Id), place.Tab) << place.Id;
    EXPECT_EQ(controls.Widget(place.Id)->geometry(), place.Box) << place.Id;
  }
  auto* left = qobject_cast<QTabWidget*>(controls.Widget(24));
  int tabsWidth = 0;
  // Adds up the widths of the tab headers, to check that they fit the 150-pixel panel.
  for (int i = 0; i < left->count(); ++i) tabsWidth += left->tabBar()->tabRect(i).width();
  EXPECT_LE(tabsWidth, 150) << "the three tab headers fit the panel";
  EXPECT_TRUE(controls.Widget(46)->isEnabled()) << "the first object enabled the shape controls";
  EXPECT_FALSE(controls.Widget(68)->isVisibleTo(left)) << "no text buttons for the placeholder";
  EXPECT_EQ(controls.Widget(26)->focusPolicy(), Qt::NoFocus);
}

TEST_F(PanelsOnQtTest, TheObjectListScrollsToItsLastRowWithThirtyObjects) {
  // Together with the object from SetUp this makes 30 objects.
  for (int i = 1; i < 30; ++i) AddObject(app->S, 1);
  auto* area = qobject_cast<QScrollArea*>(controls.Widget(25));
  ASSERT_NE(area, nullptr);
  QWidget* list = controls.Widget(26);
  // 750 is 30 rows × 25 pixels.
  EXPECT_EQ(list->height(), 750);
  EXPECT_GE(area->widget()->height(), 750);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  // y 749 is the list's bottom pixel row, where the message places object 0. After scrolling to
  // the maximum, that row must fall inside the viewport.
  const QPoint bottom = list->mapTo(area->viewport(), QPoint(60, 749));
  EXPECT_TRUE(area->viewport()->rect().contains(bottom)) << "the row of object 0 can be scrolled into view";
}

}  // namespace
}  // namespace drawlet::platform
