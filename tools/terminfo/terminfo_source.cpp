/*
 * Checks compiled entries by their size and first two bytes, and writes a list of them as C++
 * source: one array of packed bytes each, then a table of type, array and size.
 */
#include "terminfo/terminfo_source.h"

#include <cstdio>

#include "terminfo/history_packer.h"

namespace {

// The database's own limit on a compiled entry.
constexpr std::size_t largestEntry = 32768;

std::string byteList(const std::string& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    char number[8];
    // The cast keeps bytes from 0x80 up from printing as negative values turned huge. The longest
    // text, `255,`, fits the buffer with its terminator.
    std::snprintf(number, sizeof number, "%u,", static_cast<unsigned char>(bytes[at]));
    text += number;
    text += at % 24 == 23 ? "\n" : "";
  }
  return text;
}

}  // namespace

std::optional<std::string> compiledDescriptionFault(const std::string& bytes) {
  if (bytes.size() > largestEntry) return "larger than a compiled terminfo entry can be";
  // A magic number, low byte first: 0x011A marks 16-bit numbers, 0x021E 32-bit ones. Nothing after
  // it is examined.
  const bool legacy = bytes.size() >= 2 && bytes[0] == '\x1a' && bytes[1] == '\x01';
  const bool wide = bytes.size() >= 2 && bytes[0] == '\x1e' && bytes[1] == '\x02';
  if (!legacy && !wide) return "not a compiled terminfo entry";
  return std::nullopt;
}

std::string builtInTerminfoSource(const std::vector<CompiledDescription>& descriptions) {
  std::string text =
      "// Made by doxview-terminfo (tools/terminfo/make_builtin_terminfo.cmake) from\n"
      "// compiled terminfo entries, each packed against those before it\n"
      "// (common/history_packing.h). Not to be edited: make it again.\n"
      "#include \"console/terminal/model/builtin_terminfo.h\"\n\nnamespace {\n";
  // One packer for the whole list lets a later entry copy from earlier ones, so reordering the
  // list changes the arrays.
  HistoryPacker packer;
  for (std::size_t at = 0; at < descriptions.size(); ++at)
    text += "constexpr unsigned char entry" + std::to_string(at) + "[] = {\n" +
            byteList(packer.pack(descriptions[at].bytes)) + "};\n";
  text += "}  // namespace\n\nextern const BuiltInTerminfo builtInTerminfos[] = {\n";
  // The sizes are those of the packed arrays, not of the entries as read.
  for (std::size_t at = 0; at < descriptions.size(); ++at)
    text += "    {\"" + descriptions[at].type + "\", entry" + std::to_string(at) +
            ", sizeof entry" + std::to_string(at) + "},\n";
  text +=
      "};\nextern const std::size_t builtInTerminfoCount = " + std::to_string(descriptions.size()) +
      ";\n";
  return text;
}
