/*
 * Converts the editor's options record to and from a JSON object text, and loads and saves that
 * text as a file in the current directory. One table pairs each member with its name and two
 * accessors that pass values through int64_t. Writing walks that table in order. Reading first
 * rewrites over-long integers, then parses the text and looks up each table name, narrowing the
 * value into the member's type. LoadOptions sets the defaults, writes them when the file is
 * missing, and then lets a successful read replace the whole record.
 */
#include "io/options.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/narrow.h"

namespace drawlet {

namespace {

using Json = nlohmann::json;

// Widens each member type the table uses (uint8_t, int16_t, int64_t) to int64_t without loss.
template <auto Member>
int64_t ReadField(const sVdOptions& options) {
  return static_cast<int64_t>(options.*Member);
}

// Picks the narrowing at compile time from the member's type; the static_assert makes a member of
// any other type a build error, not a silent cast.
template <auto Member>
void StoreField(sVdOptions& options, int64_t value) {
  using Field = std::remove_reference_t<decltype(options.*Member)>;
  if constexpr (std::is_same_v<Field, uint8_t>) {
    options.*Member = WrapU8(value);
  } else if constexpr (std::is_same_v<Field, int16_t>) {
    options.*Member = WrapI16(value);
  } else {
    static_assert(std::is_same_v<Field, int64_t>);
    options.*Member = value;
  }
}

// Type-erased accessors, so one loop can read or store members of different widths by name.
struct OptionField {
  const char* Name;
  int64_t (*Read)(const sVdOptions&);
  void (*Store)(sVdOptions&, int64_t);
};

template <auto Member>
constexpr OptionField Field(const char* name) {
  return {name, &ReadField<Member>, &StoreField<Member>};
}

// In the record's order, which is also the order of the written file.
constexpr OptionField OptionFields[] = {
    Field<&sVdOptions::ShowTip>("ShowTip"),
    Field<&sVdOptions::ConfirmExit>("ConfirmExit"),
    Field<&sVdOptions::WinW>("WinW"),
    Field<&sVdOptions::WinH>("WinH"),
    Field<&sVdOptions::WinState>("WinState"),
    Field<&sVdOptions::Zoom>("Zoom"),
    Field<&sVdOptions::HideAncre>("HideAncre"),
    Field<&sVdOptions::ShowOnlySel>("ShowOnlySel"),
    Field<&sVdOptions::ShowSelection>("ShowSelection"),
    Field<&sVdOptions::ShowCameraBorder>("ShowCameraBorder"),
    Field<&sVdOptions::PanelW>("PanelW"),
    Field<&sVdOptions::ToolBarH>("ToolBarH"),
    Field<&sVdOptions::CameraX>("CameraX"),
    Field<&sVdOptions::CameraY>("CameraY"),
    Field<&sVdOptions::CameraW>("CameraW"),
    Field<&sVdOptions::CameraH>("CameraH"),
    Field<&sVdOptions::BgColor>("BgColor"),
    Field<&sVdOptions::BgImg>("BgImg"),
    Field<&sVdOptions::GridColor>("GridColor"),
    Field<&sVdOptions::Autosave>("Autosave"),
    Field<&sVdOptions::AutosaveTime>("AutosaveTime"),
    Field<&sVdOptions::Snap>("Snap"),
    Field<&sVdOptions::SnapX>("SnapX"),
    Field<&sVdOptions::SnapY>("SnapY"),
    Field<&sVdOptions::Offset>("Offset"),
    Field<&sVdOptions::GridW>("GridW"),
    Field<&sVdOptions::GridH>("GridH"),
    Field<&sVdOptions::ShowGrid>("ShowGrid"),
};

// Every name is padded to the longest one, "ShowCameraBorder".
constexpr size_t NameColumn = 16;

// The four-iterator std::equal is false when the lengths differ; the cast to unsigned char keeps
// std::tolower defined for bytes above 127.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The member of a field; a member spelt exactly wins over one that differs only in case.
const Json* FindMember(const Json& root, const std::string& name) {
  const auto exact = root.find(name);
  if (exact != root.end()) return &*exact;
  // Only reached when no key matches exactly; among several case variants, the first in the
  // object's iteration order wins.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (SameNameIgnoringCase(it.key(), name)) return &it.value();
  }
  // A member absent from the file keeps the zero the record was reset to.
  return nullptr;
}

// Fractions are cut toward zero and values outside 64 bits keep their low 64 bits, as the
// integer members do.
int64_t IntegerOfFloat(double value) {
  // 2^64 as a double; fmod keeps the sign of trunc(value), so low lies strictly between -2^64 and
  // 2^64. Example: 1e20 gives 1e20 - 5 * 2^64 = 7766279631452241920.
  constexpr double TwoTo64 = 18446744073709551616.0;
  const double low = std::fmod(std::trunc(value), TwoTo64);
  const auto magnitude = static_cast<uint64_t>(std::fabs(low));
  // A negative low is negated in unsigned arithmetic, so -3.7 truncates to -3, becomes 2^64 - 3,
  // and casts back to -3.
  return static_cast<int64_t>(low < 0 ? 0 - magnitude : magnitude);
}

// ASCII digits only, independent of the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Integers with this many digits may not fit in 64 bits; shorter ones always do.
constexpr size_t LongestSafeInteger = 18;

// The parser reads an integer beyond 64 bits as a double, which has lost its low bits, so such
// integers are replaced by the signed decimal of their low 64 bits before parsing. Strings, and
// numbers with a fraction or an exponent, are copied unchanged.
std::string WrapLongIntegers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Strings are copied whole, so digits inside keys or values are never rewritten; a backslash
    // skips the next character, so an escaped quote does not end the string.
    if (c == '"') {
      const size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      // An unterminated string, or a final backslash that steps past the end, stops at the end of
      // the text.
      i = std::min(i + 1, text.size());
      out.append(text, start, i - start);
      continue;
    }
    if (c != '-' && !IsDigit(c)) {
      out += c;
      ++i;
      continue;
    }
    const size_t start = i;
    // A lone '-' has zero digits and is copied unchanged by the test below.
    const bool negative = c == '-';
    if (negative) ++i;
    const size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const size_t digits = i - digitsStart;
    // A digit run followed by '.', 'e' or 'E' is a float, and the parser keeps it as a double.
    const bool whole = i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E');
    // The rest of the fraction and exponent is consumed here, so its digits are not treated as a
    // new integer.
    if (!whole) {
      while (i < text.size() && (IsDigit(text[i]) || std::strchr(".eE+-", text[i]) != nullptr)) ++i;
    }
    // A number with a leading zero and more than 18 digits is not valid JSON; it is left as
    // written so the parser still judges it.
    if (!whole || digits <= LongestSafeInteger || text[digitsStart] == '0') {
      out.append(text, start, i - start);
      continue;
    }
    uint64_t low = 0;
    // The unsigned accumulator wraps mod 2^64. Example: 18446744073709551617 gives low 1 and
    // becomes "1", and its negative becomes "-1". 9223372036854775808 (19 digits) becomes
    // -9223372036854775808.
    for (size_t d = digitsStart; d < i; ++d) low = low * 10 + static_cast<uint64_t>(text[d] - '0');
    out += std::to_string(static_cast<int64_t>(negative ? 0 - low : low));
  }
  return out;
}

// Every JSON type maps to one integer: booleans read 1 or 0, and strings, null, arrays and objects
// read 0.
int64_t IntegerOf(const Json& member) {
  switch (member.type()) {
    case Json::value_t::number_integer:
      return member.get<int64_t>();
    case Json::value_t::number_unsigned:
      // After WrapLongIntegers, no unsigned value above INT64_MAX reaches this cast.
      return static_cast<int64_t>(member.get<uint64_t>());
    case Json::value_t::number_float:
      return IntegerOfFloat(member.get<double>());
    case Json::value_t::boolean:
      return member.get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

// The zoom factor and the snap steps are divided by, so a file must not make them zero.
void MendDivisors(sVdOptions& options) {
  // This also covers a Zoom member missing from the file, which reads as zero after the reset.
  if (options.Zoom == 0) options.Zoom = 100;
  if (options.SnapX < 1) options.SnapX = 1;
  if (options.SnapY < 1) options.SnapY = 1;
}

}  // namespace

// BgImg is left as the caller had it; every other member gets a fixed value.
void SetDefaultOptions(sVdOptions& options) {
  options.ShowTip = 1;
  options.ConfirmExit = 1;
  options.WinW = 1024;
  options.WinH = 768;
  options.WinState = WindowMaximised;
  options.Zoom = 100;
  options.HideAncre = 0;
  options.ShowOnlySel = 0;
  options.ShowSelection = 1;
  options.ShowCameraBorder = 1;
  options.PanelW = 150;
  options.ToolBarH = 30;
  options.CameraX = 0;
  options.CameraY = 0;
  options.CameraW = 1024;
  options.CameraH = 768;
  options.BgColor = Rgba(120, 120, 120, 255);
  options.GridColor = Rgba(200, 200, 200, 255);
  options.Autosave = 1;
  options.AutosaveTime = 180;
  options.Snap = 0;
  options.SnapX = 32;
  options.SnapY = 32;
  options.Offset = 0;
  options.GridW = 32;
  options.GridH = 32;
  options.ShowGrid = 0;
}

// Produces one CRLF-separated line per table entry, with no trailing comma. Example: "WinW" is
// padded with 12 spaces, giving `  "WinW"            : 1024`.
std::string OptionsToText(const sVdOptions& options) {
  std::string text = "{";
  bool first = true;
  for (const OptionField& field : OptionFields) {
    const std::string name = field.Name;
    text += first ? "\r\n" : ",\r\n";
    first = false;
    // NameColumn minus the name's length would wrap as a size_t for a name longer than NameColumn,
    // so NameColumn must grow with any longer name.
    text += "  \"" + name + "\"" + std::string(NameColumn - name.size(), ' ') + ": " +
            std::to_string(field.Read(options));
  }
  text += "\r\n}";
  return text;
}

bool OptionsFromText(const std::string& text, sVdOptions& options) {
  // Passing false for exceptions makes invalid JSON return a discarded value instead of throwing;
  // the rewrite keeps the low 64 bits of long integers.
  const Json root = Json::parse(WrapLongIntegers(text), nullptr, false);
  if (root.is_discarded()) return false;
  // The record is reset only after the parse succeeded, so a rejected text leaves it untouched.
  // Members missing from the file read zero, not their defaults.
  options = sVdOptions{};
  // Valid JSON that is not an object, such as an array or a number, still zeroes every member,
  // mends the divisors and returns true.
  if (root.is_object()) {
    for (const OptionField& field : OptionFields) {
      if (const Json* member = FindMember(root, field.Name)) field.Store(options, IntegerOf(*member));
    }
  }
  MendDivisors(options);
  return true;
}

std::string OptionsPath(platform::Files& files) {
  std::string path = files.CurrentDirectory();
  // An empty directory yields "/Preferences.ini"; a trailing slash is not doubled.
  if (path.empty() || path.back() != '/') path += '/';
  return path + OptionsFileName;
}

void SaveOptions(const sVdOptions& options, platform::Files& files) {
  // The result of WriteText is ignored.
  files.WriteText(OptionsPath(files), OptionsToText(options));
}

void LoadOptions(sVdOptions& options, platform::Files& files) {
  SetDefaultOptions(options);
  const std::string path = OptionsPath(files);
  // Any path that is not a regular file, whether missing or a directory, is overwritten with the
  // defaults before reading.
  if (files.Kind(path) != platform::PathKind::File) SaveOptions(options, files);
  // When nothing can be read, or the text is not JSON, the defaults set above remain;
  // OptionsFromText's result is not needed for that.
  if (const auto text = files.ReadText(path, MaxOptionsBytes)) OptionsFromText(*text, options);
}

}  // namespace drawlet
