/*
 * Reads and writes the main window's remembered frame, maximised flag and column widths in one
 * profile section. Reading goes through a CProfileFile snapshot and writing through its Edit call.
 * Each value is parsed strictly and on its own, so one damaged value is dropped without spoiling
 * the others.
 */
#include "core/window_placement.h"

#include <charconv>
#include <string_view>

#include "core/path_text.h"
#include "core/profile_file.h"

namespace ostrel {
namespace {

constexpr char kSection[] = "Main Window";

// A whole number and nothing else; the file is ours, so anything else is
// damage and reads as absent.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars must use up the whole text, so "12px", " 12" and "" all read as absent.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::vector<int> ParseWidths(std::string_view text) {
  std::vector<int> widths;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::optional<int> width = ParseInt(text.substr(0, comma));
    // One bad or non-positive width drops the whole list: "80,,120" gives no widths rather than a
    // shifted list.
    if (!width || *width <= 0) return {};
    widths.push_back(*width);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return widths;
}

std::string JoinWidths(const std::vector<int>& widths) {
  std::string text;
  for (int width : widths) {
    if (!text.empty()) text += ',';
    text += std::to_string(width);
  }
  return text;
}

}  // namespace

std::string WindowPlacementPath(const std::string& iniPath) {
  return std::string(UpToLastSlash(iniPath)) + "Window.ini";
}

WindowPlacement ReadWindowPlacement(const std::string& path) {
  const CProfileSnapshot file = CProfileFile(path).Snapshot();
  auto read = [&file](const char* key) {
    return ParseInt(file.ReadString(kSection, key));
  };
  WindowPlacement placement;
  const auto x = read("Left"), y = read("Top");
  const auto width = read("Width"), height = read("Height");
  // The frame is kept only when all four numbers read and both sizes are positive; otherwise the
  // caller gets no rect.
  if (x && y && width && height && *width > 0 && *height > 0)
    placement.rect = WindowRect{*x, *y, *width, *height};
  // Only exactly 1 means maximised; a missing or other value reads as false.
  placement.maximized = read("Maximized").value_or(0) == 1;
  placement.columnWidths = ParseWidths(file.ReadString(kSection, "Columns"));
  return placement;
}

bool WriteWindowPlacement(const std::string& path,
                          const WindowPlacement& placement) {
  return CProfileFile(path).Edit([&placement](CProfileEdit& edit) {
    // Deleting the section first drops keys the new placement no longer has, such as Columns when
    // the widths are empty.
    edit.DeleteSection(kSection);
    if (const auto& rect = placement.rect) {
      edit.WriteInt(kSection, "Left", rect->x);
      edit.WriteInt(kSection, "Top", rect->y);
      edit.WriteInt(kSection, "Width", rect->width);
      edit.WriteInt(kSection, "Height", rect->height);
    }
    edit.WriteInt(kSection, "Maximized", placement.maximized ? 1 : 0);
    if (!placement.columnWidths.empty())
      edit.WriteString(kSection, "Columns", JoinWidths(placement.columnWidths));
  });
}

}  // namespace ostrel
