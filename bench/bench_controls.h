#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cli/batch_session.h"
#include "platform/cairo/cairo_images.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/local_files.h"

namespace drawlet {

class NoMessages : public platform::MessageBoxes {
 public:
  void Show(const std::string&, const std::string&, platform::MessageIcon) override {}
};

// The ports a benchmark's session runs on besides its view: the real files, fonts and images,
// and dialogs and message boxes that answer nothing.
struct BenchPorts {
  platform::LocalFiles Files;
  cli::NoDialogs Dialogs;
  NoMessages Messages;
  platform::PangoFonts Fonts;
  platform::CairoImages Images;
};

// The panels without a window: nothing is made or shown, but a control keeps the state it was
// last given, so a panel handler reads back what the panel loaded or the user set.
class NoControls : public platform::Controls {
 public:
  bool CreateContainer(int64_t, const platform::Rect&) override { return false; }
  bool CreateTabbedPanel(int64_t, const platform::Rect&) override { return false; }
  bool AddTab(int64_t, const std::string&) override { return false; }
  bool CreateFrame(int64_t, const platform::Rect&, const std::string&) override { return false; }
  bool CreateScrollArea(int64_t, const platform::Rect&, int64_t, int64_t) override { return false; }
  void SetInnerSize(int64_t, int64_t, int64_t) override {}
  void CloseContainer() override {}
  bool CreateLabel(const platform::Rect&, const std::string&) override { return false; }
  bool CreateControl(int64_t, platform::ControlKind, const platform::Rect&, const std::string&, int64_t, int64_t,
                     const platform::ImageHandle&) override {
    return false;
  }
  bool CreateCanvas(int64_t, const platform::Rect&) override { return false; }
  bool CreateListCanvas(int64_t, const platform::Rect&) override { return false; }
  bool Exists(int64_t) override { return false; }
  void Remove(int64_t) override {}
  void SetTooltip(int64_t, const std::string&) override {}
  int64_t State(int64_t id) override {
    const auto it = states_.find(id);
    return it == states_.end() ? 0 : it->second;
  }
  void SetState(int64_t id, int64_t state) override { states_[id] = state; }
  std::string Text(int64_t) override { return {}; }
  void SetText(int64_t, const std::string&) override {}
  void ClearItems(int64_t) override {}
  void AddItem(int64_t, const std::string&) override {}
  void SetItems(int64_t, const std::vector<std::string>&) override {}
  void ReplaceItems(int64_t, int64_t, int64_t, const std::vector<std::string>&) override {}
  int64_t ItemCount(int64_t) override { return 0; }
  std::vector<int64_t> SelectedItems(int64_t) override { return {}; }
  void SelectItem(int64_t, int64_t, bool) override {}
  void MarkItems(int64_t, const std::vector<int64_t>&, int64_t) override {}
  void Enable(int64_t, bool) override {}
  void Hide(int64_t, bool) override {}
  platform::Rect Geometry(int64_t) override { return {}; }
  void SetGeometry(int64_t, const platform::Rect&) override {}
  void SetFocus(int64_t) override {}
  void ShowImage(int64_t, const platform::ImageHandle&, bool) override {}

 private:
  std::map<int64_t, int64_t> states_;
};

}  // namespace drawlet
