/*
 * Edits the current shape's layer effects and its preset files. Each change to the shape runs
 * inside a StepScope on that one shape, then asks the view to refresh. AppendFx grows the effect
 * list and fills the new entry through AddFx. SavePreset names the current effect and writes it as
 * a ".sfx" file in PresetsFolder, and ListPresets reads that folder back into the view's preset
 * list.
 */
#include "document/fx_ops.h"

#include <string>

#include "document/text_parts.h"
#include "document/undo.h"
#include "io/document_format.h"

namespace drawlet {

namespace {

constexpr const char* PresetExtension = ".sfx";

}  // namespace

void AddFx(Session& s, int64_t k) {
  if (!HasCurrentShape(s)) return;
  // The scope opens before any field changes, so the step records the shape as it was.
  StepScope step(s, OneShape(s.State.CurrentObject, s.State.CurrentShape));
  std::vector<ShapeFx>& effects = CurrentShapeOf(s).Fx;
  // An index outside the list changes nothing and refreshes nothing.
  if (!HasIndex(effects, k)) return;
  ShapeFx& fx = effects[static_cast<size_t>(k)];
  fx.Name = "FX_" + std::to_string(k);
  fx.Alpha = 255;
  fx.Color = DefaultFxColor;
  fx.Width = 10;
  fx.Height = 5;
  fx.Dist = 5;
  fx.Scale = 100;
  s.View.RefillFxList();
  s.View.LoadPropertyControls();
}

void AppendFx(Session& s) {
  if (!HasCurrentShape(s)) return;
  StepScope step(s, OneShape(s.State.CurrentObject, s.State.CurrentShape));
  std::vector<ShapeFx>& effects = CurrentShapeOf(s).Fx;
  ResizeTo(effects, LastIndex(effects) + 2);
  // The new last entry becomes current, and AddFx gives it its defaults, named from its index: the
  // third entry becomes "FX_2".
  s.State.CurrentFx = LastIndex(effects);
  AddFx(s, s.State.CurrentFx);
  s.View.RedrawCurrentShape();
}

void SavePreset(Session& s) {
  if (!HasCurrentShape(s)) return;
  const std::string name = s.Dialogs.Input("Name", "Set the name for the layer FX", "").value_or("");
  // A cancelled dialog yields an empty name through value_or, so nothing changes.
  if (name.empty()) return;
  // The name becomes the file's name: a "/" would put it in another folder, or anywhere on the disk.
  if (name.find('/') != std::string::npos) {
    s.Messages.Show("Error", "Unable to save the preset " + name + ": a preset name cannot hold \"/\".",
                    platform::MessageIcon::Error);
    return;
  }
  StepScope step(s, OneShape(s.State.CurrentObject, s.State.CurrentShape));
  std::vector<ShapeFx>& effects = CurrentShapeOf(s).Fx;
  if (!HasIndex(effects, s.State.CurrentFx)) s.State.CurrentFx = 0;
  ShapeFx& fx = effects[static_cast<size_t>(s.State.CurrentFx)];
  fx.Name = name;
  // The effect keeps its new name even when its file cannot be written.
  const std::string path = PresetsFolder + name + PresetExtension;
  // The folder is made first so the write has somewhere to go; if either step fails, one message
  // names the full path.
  if (!s.Files.MakeFolders(PresetsFolder) ||
      !s.Files.WriteText(path, WritePresetText(name, s.State.CurrentFx, fx))) {
    s.Messages.Show("Error", "Unable to save the preset " + path, platform::MessageIcon::Error);
  }
  // The list is refreshed even after a failed write, so it shows what the folder holds.
  ListPresets(s);
}

std::vector<std::string> ListPresets(Session& s) {
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry : s.Files.List(PresetsFolder, std::string("*") + PresetExtension)) {
    // Folders whose names match the pattern are skipped.
    if (entry.IsFolder) continue;
    std::string name = entry.Name;
    // The extension is taken off so the names match what SavePreset was given.
    RemoveAll(name, PresetExtension);
    names.push_back(name);
  }
  s.View.ShowPresets(names);
  return names;
}

}  // namespace drawlet
