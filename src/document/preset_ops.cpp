/*
 * Loads a named effect preset from the presets folder into the current shape's current effect.
 */
#include "document/preset_ops.h"

#include <optional>

#include "io/document_format.h"

namespace drawlet {

void ApplyPreset(Session& s, const std::string& name) {
  if (!HasCurrentShape(s)) return;
  const std::string path = PresetsFolder + name + ".sfx";
  // A missing path, a non-file, or a text that cannot be read or parsed all end in the same error
  // message, with the shape untouched.
  const std::optional<std::string> text =
      s.Files.Kind(path) == platform::PathKind::File ? s.Files.ReadText(path, MaxPresetBytes) : std::nullopt;
  const std::optional<ShapeFx> preset = text ? ReadPresetText(*text) : std::nullopt;
  if (!preset) {
    s.Messages.Show("Error", "Unable to load the preset " + path, platform::MessageIcon::Error);
    return;
  }
  std::vector<ShapeFx>& effects = CurrentShapeOf(s).Fx;
  // An out-of-range effect index falls back to effect 0, which the preset then overwrites.
  if (!HasIndex(effects, s.State.CurrentFx)) s.State.CurrentFx = 0;
  ShapeFx& fx = effects[static_cast<size_t>(s.State.CurrentFx)];
  fx = *preset;
  // A preset stores no active flag; a chosen one is meant to be seen at once.
  fx.Active = 1;
  fx.Name = name;
  s.View.RefillFxList();
  s.View.LoadPropertyControls();
  s.View.RedrawCurrentShape();
}

}  // namespace drawlet
