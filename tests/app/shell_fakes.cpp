/*
 * Test doubles for the platform ports. Each one records what the app asked for, mostly as lines in
 * a shared journal, and keeps enough state to answer later queries. FakeControls stores controls
 * by id in Items and keeps a stack of open containers, so each new control records its parent and
 * the tab last added to the nearest open panel that has one; Remove follows those parents. The
 * Journal* types write one line and then defer to their base fakes. RecordingRasters keeps raw
 * pointers to the canvases it makes, which the caller owns.
 */
#include "app/shell_fakes.h"

#include <algorithm>

namespace drawlet::fakes {

// Formats a rectangle as "x,y,w,h"; {1, 2, 3, 4} gives "1,2,3,4".
std::string RectText(const platform::Rect& r) {
  return std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.W) + "," + std::to_string(r.H);
}

// The request is journaled even when OpenFails is set, and a failed open leaves size and title
// unchanged.
bool FakeWindow::Open(int32_t innerW, int32_t innerH, const std::string& title) {
  journal_.push_back("open " + std::to_string(innerW) + "x" + std::to_string(innerH) + " " + title);
  if (OpenFails) return false;
  InnerW = innerW;
  InnerH = innerH;
  WindowTitle = title;
  return true;
}

void FakeWindow::SetState(int64_t state) {
  journal_.push_back("window state " + std::to_string(state));
  WindowState = state;
}

// Journals "bind" or "unbind" depending on whether the function is empty; an empty function
// replaces the stored one.
void FakeWindow::BindSize(std::function<void()> onSize) {
  journal_.push_back(onSize ? "bind" : "unbind");
  OnSize = std::move(onSize);
}

bool FakeMenus::CreateMenuBar() {
  journal_.push_back("menubar");
  return !CreateFails;
}

// Menu items go to Entries, not the journal.
void FakeMenus::Item(int64_t id, const std::string& text) {
  Entries.push_back("item " + std::to_string(id) + " " + text);
}

void FakeMenus::AddShortcut(int32_t key, int32_t modifiers, int64_t id) {
  journal_.push_back("shortcut " + std::to_string(id));
  ShortcutList.push_back({key, modifiers, id});
}

// Journals every attempt; ids in Failing are refused. The parent is the top of the open stack or
// -1, the tab comes from OpenTab, and an existing id is overwritten.
bool FakeControls::Add(int64_t id, const std::string& kind, const platform::Rect& r) {
  journal_.push_back(kind + " " + std::to_string(id) + " " + RectText(r));
  if (Failing.count(id) != 0) return false;
  Control control;
  control.Kind = kind;
  control.Geometry = r;
  control.Parent = open_.empty() ? -1 : open_.back();
  control.Tab = OpenTab();
  Items[id] = control;
  return true;
}

// Walks the open stack from the innermost outwards and returns the current tab of the first one
// that had AddTab, or empty. For example, a panel with tab "A" open and a frame opened inside it
// gives "A" to the frame's controls.
std::string FakeControls::OpenTab() const {
  for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
    const auto tab = openTab_.find(*open);
    if (tab != openTab_.end()) return tab->second;
  }
  return {};
}

bool FakeControls::CreateContainer(int64_t id, const platform::Rect& r) {
  // The container is pushed only when Add succeeds, so a refused container never becomes a parent;
  // CloseContainer pops it.
  if (!Add(id, "container", r)) return false;
  open_.push_back(id);
  return true;
}

bool FakeControls::CreateTabbedPanel(int64_t id, const platform::Rect& r) {
  if (!Add(id, "tabbed", r)) return false;
  open_.push_back(id);
  return true;
}

// Journals, then fails for an unknown panel. A later tab replaces the open tab for controls added
// after it.
bool FakeControls::AddTab(int64_t panelId, const std::string& text) {
  journal_.push_back("tab " + std::to_string(panelId) + " " + text);
  if (!Exists(panelId)) return false;
  Items[panelId].Tabs.push_back(text);
  openTab_[panelId] = text;
  return true;
}

bool FakeControls::CreateFrame(int64_t id, const platform::Rect& r, const std::string& text) {
  if (!Add(id, "frame", r)) return false;
  Items[id].Text = text;
  open_.push_back(id);
  return true;
}

bool FakeControls::CreateScrollArea(int64_t id, const platform::Rect& r, int64_t innerW, int64_t innerH) {
  if (!Add(id, "scroll", r)) return false;
  Items[id].InnerW = innerW;
  Items[id].InnerH = innerH;
  open_.push_back(id);
  return true;
}

// On an empty stack only the journal line is written.
void FakeControls::CloseContainer() {
  journal_.push_back("close");
  if (!open_.empty()) open_.pop_back();
}

// Labels have no id, are not journaled, and record the tab open when they were made.
bool FakeControls::CreateLabel(const platform::Rect& r, const std::string& text) {
  Labels.push_back({r, text, OpenTab()});
  return true;
}

bool FakeControls::CreateControl(int64_t id, platform::ControlKind kind, const platform::Rect& r,
                                 const std::string& text, int64_t min, int64_t max,
                                 const platform::ImageHandle& image) {
  // The kind string is "kind" plus the enum's integer; State and Text compare against these
  // strings.
  if (!Add(id, "kind" + std::to_string(static_cast<int>(kind)), r)) return false;
  Control& control = Items[id];
  control.Text = text;
  control.Min = min;
  control.Max = max;
  control.Image = image;
  return true;
}

bool FakeControls::CreateCanvas(int64_t id, const platform::Rect& r) { return Add(id, "canvas", r); }

bool FakeControls::CreateListCanvas(int64_t id, const platform::Rect& r) { return Add(id, "listcanvas", r); }

void FakeControls::SetInnerSize(int64_t id, int64_t innerW, int64_t innerH) {
  if (!Exists(id)) return;
  Items[id].InnerW = innerW;
  Items[id].InnerH = innerH;
}

void FakeControls::ClearItems(int64_t id) {
  // Clears counts every call, even for ids that do not exist.
  ++Clears[id];
  if (!Exists(id)) return;
  Items[id].ItemList.clear();
  Items[id].SelectedItems.clear();
}

void FakeControls::AddItem(int64_t id, const std::string& text) {
  if (Exists(id)) Items[id].ItemList.push_back(text);
}

// Counts as a clear and adds the written items even when the id is missing.
void FakeControls::SetItems(int64_t id, const std::vector<std::string>& items) {
  ++Clears[id];
  ItemsWritten[id] += static_cast<int64_t>(items.size());
  if (!Exists(id)) return;
  Items[id].ItemList = items;
  Items[id].SelectedItems.clear();
}

void FakeControls::ReplaceItems(int64_t id, int64_t first, int64_t count, const std::vector<std::string>& items) {
  ItemsWritten[id] += static_cast<int64_t>(items.size());
  if (!Exists(id)) return;
  std::vector<std::string>& list = Items[id].ItemList;
  // first is clamped into [0, size]; a negative count replaces up to the end, otherwise it is
  // capped to what remains. For a list of 5 with first 3 and count 4, items 3 and 4 are erased and
  // the new items are inserted at 3.
  const auto from = std::min(static_cast<size_t>(std::max<int64_t>(first, 0)), list.size());
  const auto replaced = count < 0 ? list.size() - from : std::min(static_cast<size_t>(count), list.size() - from);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(from + replaced));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(from), items.begin(), items.end());
  Items[id].SelectedItems.clear();
}

int64_t FakeControls::ItemCount(int64_t id) {
  return Exists(id) ? static_cast<int64_t>(Items[id].ItemList.size()) : 0;
}

std::vector<int64_t> FakeControls::SelectedItems(int64_t id) {
  if (!Exists(id)) return {};
  const std::set<int64_t>& selected = Items[id].SelectedItems;
  // Returned in ascending order because the selection is a set.
  return {selected.begin(), selected.end()};
}

void FakeControls::SelectItem(int64_t id, int64_t index, bool selected) {
  // Unknown ids and out-of-range indices are ignored.
  if (!Exists(id) || index < 0 || index >= ItemCount(id)) return;
  if (selected) {
    Items[id].SelectedItems.insert(index);
  } else {
    Items[id].SelectedItems.erase(index);
  }
}

// Replaces the selection with the in-range entries only, stores the shown item and counts one more
// marking.
void FakeControls::MarkItems(int64_t id, const std::vector<int64_t>& items, int64_t shown) {
  if (!Exists(id)) return;
  Control& list = Items[id];
  list.SelectedItems.clear();
  for (const int64_t item : items) {
    if (item >= 0 && item < ItemCount(id)) list.SelectedItems.insert(item);
  }
  list.ShownItem = shown;
  ++list.Markings;
}

// Journals and erases, then recurses into every control whose Parent is id. Children are collected
// first because the recursion erases from Items. Children are removed even when id itself was
// absent.
void FakeControls::Remove(int64_t id) {
  journal_.push_back("remove " + std::to_string(id));
  Items.erase(id);
  std::vector<int64_t> children;
  for (const auto& [child, control] : Items) {
    if (control.Parent == id) children.push_back(child);
  }
  for (const int64_t child : children) Remove(child);
}

void FakeControls::SetTooltip(int64_t id, const std::string& text) {
  if (Exists(id)) Items[id].Tooltip = text;
}

int64_t FakeControls::State(int64_t id) {
  if (!Exists(id)) return 0;
  const Control& control = Items[id];
  // A kind5 control reports its smallest selected index, or -1 when nothing is selected; other
  // kinds report their stored state, or 0 when none was set.
  if (control.Kind == "kind5") return control.SelectedItems.empty() ? -1 : *control.SelectedItems.begin();
  return control.State.value_or(0);
}

void FakeControls::SetState(int64_t id, int64_t state) {
  if (!Exists(id)) return;
  Items[id].State = state;
  // For kind5 the state also becomes the only selection; an out-of-range state leaves nothing
  // selected.
  if (Items[id].Kind == "kind5") {
    Items[id].SelectedItems.clear();
    if (state >= 0 && state < ItemCount(id)) Items[id].SelectedItems.insert(state);
  }
}

std::string FakeControls::Text(int64_t id) {
  if (!Exists(id)) return {};
  const Control& control = Items[id];
  // kind4 and kind5 report the item at their state, or an empty string when the state is out of
  // range.
  if (control.Kind == "kind4" || control.Kind == "kind5") {
    const int64_t chosen = State(id);
    return chosen >= 0 && chosen < ItemCount(id) ? control.ItemList[static_cast<size_t>(chosen)] : std::string();
  }
  return control.Text;
}

void FakeControls::SetText(int64_t id, const std::string& text) {
  if (Exists(id)) Items[id].Text = text;
}

void FakeControls::Enable(int64_t id, bool enabled) {
  if (Exists(id)) Items[id].Enabled = enabled;
}

void FakeControls::Hide(int64_t id, bool hidden) {
  if (Exists(id)) Items[id].Hidden = hidden;
}

platform::Rect FakeControls::Geometry(int64_t id) { return Exists(id) ? Items[id].Geometry : platform::Rect{}; }

void FakeControls::SetGeometry(int64_t id, const platform::Rect& r) {
  journal_.push_back("geometry " + std::to_string(id) + " " + RectText(r));
  if (Exists(id)) Items[id].Geometry = r;
}

void FakeControls::ShowImage(int64_t canvasId, const platform::ImageHandle& image, bool opaque) {
  // This "show <id>" line is what the menu tests' Redraws counts. ImagesShown grows only for a
  // non-null image.
  journal_.push_back("show " + std::to_string(canvasId));
  ShownOpaque[canvasId] = opaque;
  if (image) ++ImagesShown;
}

bool RecordingRaster::BeginDrawing(int32_t width, int32_t height) {
  Calls.push_back("begin " + std::to_string(width) + "x" + std::to_string(height));
  return !BeginFails;
}

void RecordingRaster::FillBox(int32_t x, int32_t y, int32_t w, int32_t h, int64_t rgba) {
  Calls.push_back("box " + RectText({x, y, w, h}) + " " + std::to_string(rgba));
}

void RecordingRaster::DrawImage(const platform::ImageHandle& image, int32_t x, int32_t y) {
  // The line names the icon slot when the image is a NamedIcon, otherwise "none".
  const auto* icon = dynamic_cast<const NamedIcon*>(image.get());
  Calls.push_back("image " + std::to_string(x) + "," + std::to_string(y) + " " +
                  (icon != nullptr ? "icon" + std::to_string(icon->Slot) : std::string("none")));
}

// The colour argument is not recorded.
void RecordingRaster::DrawText(int32_t x, int32_t y, const std::string& text, int64_t) {
  Calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
}

std::unique_ptr<platform::RasterCanvas> RecordingRasters::Create() {
  auto canvas = std::make_unique<RecordingRaster>();
  // The raw pointer stays valid only while the caller keeps the returned canvas.
  Made.push_back(canvas.get());
  return canvas;
}

bool BlankCanvas::Resize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  return true;
}

void FakeEventLoop::Run(platform::EventSink& sink) {
  // Delivers queued events in order until one sets Quitted or the queue empties; events left
  // behind stay queued.
  while (!Quitted && !Queue.empty()) {
    const platform::Event event = Queue.front();
    Queue.pop_front();
    sink.OnEvent(event);
  }
}

// Journals "random n" and returns the next queued answer clamped into [0, n], or 0 when none is
// queued; a queued 9 with n 5 gives 5.
int64_t FakeRandom::Next(int64_t n) {
  journal_.push_back("random " + std::to_string(n));
  if (Answers.empty()) return 0;
  const int64_t answer = std::clamp<int64_t>(Answers.front(), 0, n);
  Answers.pop_front();
  return answer;
}

platform::ReadStatus JournalFiles::ReadPieces(const std::string& path, int64_t maxBytes,
                                              const platform::PieceSink& sink) {
  // Journals first, so the line is recorded even when the base read fails.
  journal_.push_back("read " + path);
  return FakeFiles::ReadPieces(path, maxBytes, sink);
}

bool JournalFiles::WritePieces(const std::string& path, const std::function<bool(const platform::PieceSink&)>& write) {
  journal_.push_back("write " + path);
  return FakeFiles::WritePieces(path, write);
}

std::unique_ptr<platform::FileLock> JournalFiles::Lock(const std::string& path, platform::LockFile open) {
  journal_.push_back("lock " + path);
  return FakeFiles::Lock(path, open);
}

platform::ImageHandle JournalImages::Load(const std::string& path) {
  journal_.push_back("load " + path);
  return FakeImages::Load(path);
}

void JournalMessages::Show(const std::string& title, const std::string& text, platform::MessageIcon icon) {
  journal_.push_back("message " + title);
  FakeMessages::Show(title, text, icon);
}

}  // namespace drawlet::fakes
