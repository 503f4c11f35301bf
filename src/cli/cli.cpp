/*
 * Runs the command-line tool. RunCli answers --help and --version. Otherwise it finds the command
 * named by the first argument, parses the rest against that command's form and runs it. The exit
 * status is 2 for a wrong command line, 1 for a failed input, output or allocation, and 0 on
 * success. Each command makes its own BatchSession, loads its inputs through LoadAll, and then
 * saves, lists or exports. Export reads the camera from the options file, checks the area to
 * export, chooses vector or PNG output from the output name, and counts any message shown as a
 * failure.
 */
#include "cli/cli.h"

#include <new>
#include <optional>
#include <string_view>

#include "cli/batch_session.h"
#include "cli/cli_messages.h"
#include "cli/command_line.h"
#include "cli/export_area.h"
#include "cli/input_check.h"
#include "document/document_file_ops.h"
#include "document/object_ops.h"
#include "render/image_export.h"
#include "render/vector_export.h"

namespace drawlet::cli {

namespace {

// Loads the first input and merges the others, as "Load document" and "Merge" do; a file
// that cannot be read whole ends the command. Commands that never draw only check the images.
bool LoadAll(BatchSession& batch, const std::vector<std::string>& inputs, ImageUse use, std::ostream& err) {
  // Every input is checked before any is loaded, so a bad later file stops the command before any
  // reading.
  for (const auto& in : inputs) {
    if (!CheckInput(batch.Files, in, err)) return false;
  }
  InitDocument(batch.S);
  // A fresh document with object 0 is made first, as New does.
  AddObject(batch.S, 0);
  for (size_t i = 0; i < inputs.size(); ++i) {
    // Messages are counted before each read so that a failure already reported by a message is not
    // reported a second time.
    const int shownBefore = batch.Messages.Shown();
    const LoadOutcome outcome =
        ReadDocumentFile(batch.S, i == 0 ? LoadMode::Load : LoadMode::Merge, inputs[i], false, use);
    if (!outcome.Read) {
      if (batch.Messages.Shown() == shownBefore) Say(err, "cannot read " + inputs[i]);
      return false;
    }
    // A missed image is a warning: the rest of the drawing is still worth the command.
    for (const UnreadImage& image : outcome.UnreadImages) {
      Warn(err, WithReason("cannot read the image " + image.Path + " named in " + inputs[i], image.Reason));
    }
  }
  return true;
}

int Save(BatchSession& batch, const std::string& out) {
  // Returns 0 when the save succeeds and 1 when it fails.
  return SaveDocument(batch.S, out, false) ? 0 : 1;
}

int Resave(const ParsedArguments& args, std::ostream&, std::ostream& err) {
  BatchSession batch(err);
  if (!LoadAll(batch, {args.Inputs[0]}, ImageUse::CheckOnly, err)) return 1;
  return Save(batch, args.Inputs[1]);
}

int Merge(const ParsedArguments& args, std::ostream&, std::ostream& err) {
  BatchSession batch(err);
  if (!LoadAll(batch, args.Inputs, ImageUse::CheckOnly, err)) return 1;
  // The form marks "-o" as required, so at() finds it once parsing succeeds.
  return Save(batch, args.Options.at("-o"));
}

int Info(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  BatchSession batch(err);
  if (!LoadAll(batch, {args.Inputs[0]}, ImageUse::CheckOnly, err)) return 1;
  int64_t total = 0;
  for (size_t i = 0; i < batch.Doc.Objects.size(); ++i) {
    const auto& object = batch.Doc.Objects[i];
    // An object with HasShape unset counts 0 shapes, whatever its Shapes vector holds.
    const int64_t shapes = object.HasShape ? static_cast<int64_t>(object.Shapes.size()) : 0;
    total += shapes;
    out << i << '\t' << object.Name << '\t' << shapes << '\n';
  }
  // For example, two objects holding 3 and 0 shapes end with "total\t2 objects\t3".
  out << "total\t" << batch.Doc.Objects.size() << " objects\t" << total << '\n';
  return 0;
}

// The camera of "Preferences.ini" in the current folder when there is one, without creating it.
void ReadCamera(BatchSession& batch) {
  const std::string path = OptionsPath(batch.Files);
  if (batch.Files.Kind(path) != platform::PathKind::File) return;
  // If the text cannot be read within MaxOptionsBytes, the default options set by the session
  // stay.
  if (const auto text = batch.Files.ReadText(path, MaxOptionsBytes)) OptionsFromText(*text, batch.Options);
}

ExportMode CropMode(const ParsedArguments& args) {
  const auto crop = args.Options.find("--crop");
  // Without --crop the mode is drawn. Any value other than drawn and camera selects all; the
  // parser admits only those three values.
  if (crop == args.Options.end() || crop->second == "drawn") return ExportDrawn;
  return crop->second == "camera" ? ExportCamera : ExportAll;
}

int Export(const ParsedArguments& args, std::ostream&, std::ostream& err) {
  const ExportMode mode = CropMode(args);
  BatchSession batch(err);
  if (!LoadAll(batch, {args.Inputs[0]}, ImageUse::Draw, err)) return 1;
  ReadCamera(batch);
  const std::optional<platform::VectorFormat> format = VectorFormatOf(args.Inputs[1]);
  // A name without a vector ending is passed through PngFileName, and the export writes to that
  // name.
  const std::string out = format ? args.Inputs[1] : PngFileName(args.Inputs[1]);
  // The image starts at the origin, so a camera wholly at negative positions, or of no size, holds none of it.
  const CropBox area = ExportedArea(batch.Options, mode);
  // Only ExportAll skips this check, since it exports the whole drawing wherever it lies.
  if (mode != ExportAll && (area.W == 0 || area.H == 0)) {
    const sVdOptions& o = batch.Options;
    Say(err, "nothing exported to " + out + ": the camera, " + BoxText({o.CameraX, o.CameraY, o.CameraW, o.CameraH}) +
                 ", holds no part of the image, which starts at (0, 0)");
    return 1;
  }
  if (format) {
    // The camera's width and height are passed as the size, where the editor's export passes the
    // canvas's size.
    ExportVector(batch.Doc, batch.State, batch.Options, mode, *format, out, batch.Options.CameraW,
                 batch.Options.CameraH, {batch.Documents, batch.Files, batch.Messages});
  } else {
    ExportImage(batch.Doc, batch.State, batch.Options, mode, out, batch.Options.CameraW, batch.Options.CameraH,
                {batch.Canvases, batch.Images, batch.Messages});
  }
  // The exporters report failures only as messages, so any message shown means the command failed.
  if (batch.Messages.Shown() > 0) return 1;
  // Even without a message, a missing output file counts as a failure.
  if (batch.Files.Kind(out) != platform::PathKind::File) {
    Say(err, "nothing exported to " + out);
    return 1;
  }
  if (out != args.Inputs[1]) Warn(err, args.Inputs[1] + " ends in none of .png, .svg and .pdf: the PNG image is " + out);
  WarnOfCutDrawing(batch, mode, err);
  return 0;
}

struct Command {
  CommandForm Form;
  int (*Run)(const ParsedArguments& args, std::ostream& out, std::ostream& err);
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {{"resave", {"IN", "OUT"}, false, {}, "drawlet-cli resave IN OUT"}, Resave},
      {{"merge", {"IN1", "IN2"}, true, {{"-o", "OUT", {}, true}}, "drawlet-cli merge IN1 IN2 [...] -o OUT"}, Merge},
      {{"info", {"IN"}, false, {}, "drawlet-cli info IN"}, Info},
      {{"export",
        {"IN", "OUT"},
        false,
        {{"--crop", "", {"drawn", "camera", "all"}, false}},
        "drawlet-cli export IN OUT.png|OUT.svg|OUT.pdf [--crop drawn|camera|all]"},
       Export},
  };
  return commands;
}

// The editor's title ends in the version both programs share.
std::string VersionLine() {
  const std::string_view title = AppTitle;
  // The version is everything in the title from its last space onward, space included, written
  // after ProgramName.
  return std::string(ProgramName) + std::string(title.substr(title.rfind(' ')));
}

constexpr const char* HelpOptionsUsage = "drawlet-cli --help | -h | --version";

constexpr const char* Description =
    "\n"
    "Works on Drawlet documents without a window, with the editor's own reading, writing and drawing.\n"
    "  resave  loads IN as \"Load document\" does and writes it to OUT as \"Save\" does\n"
    "          (\".txt\" is added to OUT when missing)\n"
    "  merge   loads IN1, merges IN2 and every further file as \"Merge\" does, and writes OUT\n"
    "  info    lists the objects of IN (index, name, number of shapes), then the totals\n"
    "  export  draws IN as a PNG image, or as an SVG or PDF document when OUT ends in .svg or .pdf\n"
    "          (\".png\" is added to OUT when it ends in none of them);\n"
    "          --crop drawn (the default) keeps the drawn pixels, camera the camera of\n"
    "          Preferences.ini in the current folder, all the whole drawing wherever it lies\n"
    "\n"
    "Exit status: 0 when done, 1 when an input or an output fails (the message says why),\n"
    "2 when the command line is wrong.\n";

void WriteUsage(std::ostream& stream) {
  const char* lead = "usage: ";
  for (const Command& command : Commands()) {
    stream << lead << command.Form.Usage << '\n';
    // Lines after the first are indented by seven spaces, the width of "usage: ", so that the
    // forms line up.
    lead = "       ";
  }
  stream << lead << HelpOptionsUsage << '\n';
}

std::string CommandNames() {
  std::string names;
  for (size_t i = 0; i < Commands().size(); ++i) {
    // With four commands this gives "resave, merge, info or export".
    if (i > 0) names += i + 1 == Commands().size() ? " or " : ", ";
    names += Commands()[i].Form.Name;
  }
  return names;
}

// A wrong command line: what is wrong, then how it should read.
int WrongCommandLine(std::ostream& err, const std::string& problem) {
  Say(err, problem);
  WriteUsage(err);
  return 2;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    // Help anywhere on the line takes precedence over any command and any error.
    if (arg == "--help" || arg == "-h") {
      WriteUsage(out);
      out << Description;
      return 0;
    }
  }
  if (args.empty()) return WrongCommandLine(err, "missing a command: " + CommandNames());
  const std::string& first = args[0];
  if (first == "--version") {
    // --version takes no further arguments.
    if (args.size() > 1) return WrongCommandLine(err, "unexpected argument \"" + args[1] + "\" after --version");
    out << VersionLine() << '\n';
    return 0;
  }
  for (const Command& command : Commands()) {
    if (first != command.Form.Name) continue;
    // The command's form parses only the arguments after the command's name.
    const ParsedArguments parsed = ParseArguments(command.Form, {args.begin() + 1, args.end()});
    if (!parsed.Problem.empty()) {
      Say(err, std::string(command.Form.Name) + ": " + parsed.Problem);
      err << "usage: " << command.Form.Usage << '\n';
      return 2;
    }
    try {
      // A failed allocation in any command is reported as an output failure, with status 1.
      return command.Run(parsed, out, err);
    } catch (const std::bad_alloc&) {
      Say(err, std::string(command.Form.Name) + ": there is not enough memory");
      return 1;
    }
  }
  // A first argument of more than one character that starts with a dash is reported as an option;
  // a lone "-" is reported as an unknown command.
  if (first.size() > 1 && first[0] == '-') return WrongCommandLine(err, "unknown option \"" + first + "\"");
  return WrongCommandLine(err, "unknown command \"" + first + "\"; expected " + CommandNames());
}

}  // namespace drawlet::cli
