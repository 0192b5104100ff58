/*
 * Judges from a file's bytes whether it is a whole reader whose areas the running program would
 * find, and gives the fault as a phrase to follow the file's name, or nothing. A page has its area
 * elements counted and its WebAssembly program decoded, inflated and walked section by section.
 * Any other file is searched for area tags, then its ELF or PE headers are followed to learn which
 * bytes get loaded, and the areas must lie among those. The packer asks this of READER before
 * filling it and again of the packed bytes before writing them. Sizes and offsets come from the
 * file itself, so they are checked against its length before they are followed.
 */
#include "pack/reader_check.h"

#include <algorithm>
#include <string_view>

#include "common/embedded_area.h"
#include "common/little_endian.h"
#include "common/stream_inflate.h"
#include "pack/reader_areas.h"
#include "toolbox/page_area.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A range of the file's bytes, [begin, end).
struct Span {
  std::uint64_t begin, end;
};

// Low half first. The cast widens the high half before the shift, since a 32-bit value cannot be
// shifted by 32.
std::uint64_t read64(const std::uint8_t* at) {
  return read32(at) | static_cast<std::uint64_t>(read32(at + 4)) << 32;
}

// Subtracts instead of adding offset and size, because a sum of two 64-bit values from the file
// could wrap round to a small number. In a file of 100 bytes, offset 90 with size 20 fails as 20
// is more than the 10 left; offset 100 with size 0 passes.
bool within(const Bytes& file, std::uint64_t offset, std::uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

// The parts of an ELF file the loader maps (its PT_LOAD segments), or the
// fault that keeps it from loading: a header, a segment or a section that
// reaches past the file's end, as in a file cut short.
struct Loaded {
  // Of use only when fault is empty.
  std::vector<Span> spans;
  std::optional<std::string> fault;
};

Loaded elfLoaded(const Bytes& file) {
  constexpr std::uint32_t loadSegment = 1, noBits = 8;
  // 52 bytes is the 32-bit ELF header, the smaller of the two. Byte 4 is the class (1 for 32 bits,
  // 2 for 64) and byte 5 the byte order, where 1 is little-endian, the order the readers below
  // assume.
  if (file.size() < 52 || (file[4] != 1 && file[4] != 2) || file[5] != 1)
    return {{}, "is an ELF file of a kind no reader is built as"};
  const bool wide = file[4] == 2;
  if (wide && file.size() < 64) return {{}, "is cut short inside its ELF header"};
  // Offsets in the header are 8 bytes wide in the 64-bit class and 4 in the other.
  const auto word = [&](std::size_t at) { return wide ? read64(&file[at]) : read32(&file[at]); };
  const std::uint64_t phoff = word(wide ? 0x20 : 0x1C), shoff = word(wide ? 0x28 : 0x20);
  // Four 16-bit fields stand in a row from here: entry size and count of the program headers, then
  // the same for the sections.
  const std::size_t counts = wide ? 0x36 : 0x2A;
  const std::uint64_t phentsize = read16(&file[counts]), phnum = read16(&file[counts + 2]);
  const std::uint64_t shentsize = read16(&file[counts + 4]), shnum = read16(&file[counts + 6]);
  // The least entry size covers the fields read in the loop below, so that the last entry cannot
  // be read past the table. The product of two 16-bit values fits 64 bits.
  if (phentsize < (wide ? 56u : 32u) || !within(file, phoff, phentsize * phnum))
    return {{}, "is cut short: its program headers reach past its end"};
  // A file may have no section table at all; then its offset means nothing and the section loop
  // does not run.
  if (shnum > 0 && (shentsize < (wide ? 64u : 40u) || !within(file, shoff, shentsize * shnum)))
    return {{}, "is cut short: its section headers reach past its end"};
  Loaded loaded;
  for (std::uint64_t i = 0; i < phnum; ++i) {
    const std::uint8_t* header = &file[phoff + i * phentsize];
    if (read32(header) != loadSegment) continue;
    const std::uint64_t offset = wide ? read64(header + 8) : read32(header + 4);
    const std::uint64_t size = wide ? read64(header + 0x20) : read32(header + 0x10);
    if (!within(file, offset, size)) return {{}, "is cut short: a segment reaches past its end"};
    // The size in the file counts, not the size in memory, which may be larger by bytes the loader
    // fills with zeros.
    loaded.spans.push_back({offset, offset + size});
  }
  // Sections add no spans. They are followed because a cut may take off bytes that no loaded
  // segment covers, such as debug data.
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint8_t* header = &file[shoff + i * shentsize];
    // A section of this type, like .bss, takes no room in the file, so its size would wrongly seem
    // to reach past the end.
    if (read32(header + 4) == noBits) continue;
    const std::uint64_t offset = wide ? read64(header + 0x18) : read32(header + 0x10);
    const std::uint64_t size = wide ? read64(header + 0x20) : read32(header + 0x14);
    if (!within(file, offset, size)) return {{}, "is cut short: a section reaches past its end"};
  }
  return loaded;
}

// The same for a PE file: the loader maps each section's raw data, as far
// as the section's size in memory.
Loaded peLoaded(const Bytes& file) {
  if (file.size() < 0x40) return {{}, "is cut short inside its MZ header"};
  const std::uint64_t pe = read32(&file[0x3C]);
  // 24 bytes are the 4 of the signature and the 20 of the COFF header behind it. The number is
  // "PE" and two zero bytes read as little-endian.
  if (!within(file, pe, 24) || read32(&file[pe]) != 0x00004550)
    return {{}, "is cut short or damaged: its PE header is not where the MZ header says"};
  const std::uint64_t sections = read16(&file[pe + 6]), optional = read16(&file[pe + 20]);
  // The section table follows the optional header, whose size varies and is given in the COFF
  // header.
  const std::uint64_t table = pe + 24 + optional;
  if (!within(file, table, 40 * sections))
    return {{}, "is cut short: its section table reaches past its end"};
  Loaded loaded;
  for (std::uint64_t i = 0; i < sections; ++i) {
    const std::uint8_t* header = &file[table + 40 * i];
    const std::uint64_t memory = read32(header + 8), size = read32(header + 16),
                        offset = read32(header + 20);
    if (size == 0) continue;
    if (!within(file, offset, size)) return {{}, "is cut short: a section reaches past its end"};
    // Raw data is padded to the file alignment: with 0x1234 bytes in memory and 0x1400 in the
    // file, the span ends after 0x1234. A memory size of 0 leaves the raw size to count.
    loaded.spans.push_back({offset, offset + (memory != 0 && memory < size ? memory : size)});
  }
  return loaded;
}

// The area has to fit one span whole. Two spans that touch in the file may be loaded at addresses
// far apart.
bool insideOne(const std::vector<Span>& spans, Span area) {
  for (const Span& span : spans)
    if (area.begin >= span.begin && area.end <= span.end) return true;
  return false;
}

// Searches on from one byte after a match, so overlapping matches would count too.
std::size_t headTags(const Bytes& file, std::string_view name) {
  const auto head = areaTag(name, false);
  std::size_t count = 0;
  for (auto at = std::search(file.begin(), file.end(), head.begin(), head.end()); at != file.end();
       at = std::search(at + 1, file.end(), head.begin(), head.end()))
    ++count;
  return count;
}

// Repeated tags are counted first, because findReaderAreas gives nothing for them and could not
// say why.
std::optional<std::string> executableFault(const Bytes& file) {
  for (const std::string_view name : {documentAreaName, chooserAreaName, closingAreaName})
    if (const std::size_t count = headTags(file, name); count > 1)
      return "has " + std::to_string(count) + " " + std::string(name) +
             " areas, where the reader reads one";
  const std::optional<ReaderAreas> areas = findReaderAreas(file);
  // Not a fault here: runPack has its own message for a file that ReaderFile does not take.
  if (!areas) return std::nullopt;
  const bool elf =
      file.size() >= 4 && file[0] == 0x7F && file[1] == 'E' && file[2] == 'L' && file[3] == 'F';
  const bool mz = file.size() >= 2 && file[0] == 'M' && file[1] == 'Z';
  if (!elf && !mz) return "is neither an ELF nor a PE executable nor a page";
  const Loaded loaded = elf ? elfLoaded(file) : peLoaded(file);
  if (loaded.fault) return loaded.fault;
  const std::pair<const char*, AreaPlace> named[] = {{"document", areas->document},
                                                     {"start picture", areas->chooser},
                                                     {"closing picture", areas->closing}};
  for (const auto& [what, place] : named) {
    // Reaches from the head tag to the end of the tail tag, not just over the content.
    const Span area{place.content - areaContentOffset,
                    place.content + place.capacity + areaTagSize};
    if (!insideOne(loaded.spans, area))
      return std::string("has its ") + what +
             " area outside the program it loads, where the reader does not read it (moved or "
             "appended)";
  }
  return std::nullopt;
}

// The module's sections, each an id and a LEB128 size, end where it ends.
bool wholeModule(const Bytes& module) {
  constexpr std::uint8_t header[] = {0x00, 'a', 's', 'm', 0x01, 0x00, 0x00, 0x00};
  if (module.size() < sizeof header || !std::equal(header, header + sizeof header, module.begin()))
    return false;
  std::size_t at = sizeof header;
  while (at < module.size()) {
    // 12 is the highest section id accepted, that of the data count section.
    if (module[at++] > 12) return false;
    std::uint64_t size = 0;
    // Seven bits a byte, lowest first, the top bit set while more follow: E5 8E 26 is 101 + 14 *
    // 128 + 38 * 16384 = 624,485. A 32-bit size needs at most five bytes, so a sixth is refused.
    for (int shift = 0;; shift += 7) {
      if (at == module.size() || shift > 28) return false;
      const std::uint8_t byte = module[at++];
      size |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    if (size > module.size() - at) return false;
    at += size;
  }
  return true;
}

// The module a page carries: its program element holds it as a zlib stream
// (a page built before, as it is). Nothing when the stream is damaged.
std::optional<Bytes> programModule(const Bytes& held) {
  // A zlib stream cannot begin with a zero byte, as the low half of its first byte names the
  // method, 8. The two forms are thus told apart.
  if (held.size() >= 4 && held[0] == 0 && held[1] == 'a' && held[2] == 's' && held[3] == 'm')
    return held;
  constexpr std::size_t largest = std::size_t{1} << 30;
  // The inflated size is not known beforehand, so the room is guessed and doubled, with a fresh
  // start each time: 300,000 bytes held get 2,400,000, then 4,800,000, up to 1 GiB.
  for (std::size_t room = std::max<std::size_t>(held.size() * 8, 1 << 20); room <= largest;
       room *= 2) {
    Bytes module(room);
    const Inflated result = inflateStream(held.data(), held.size(), module.data(), room);
    if (result.whole) {
      module.resize(result.written);
      return module;
    }
    if (result.written < room) return std::nullopt;  // damaged, not short of room
  }
  return std::nullopt;
}

// Start tags are compared byte for byte, so other spacing or another order of attributes does not
// count.
std::size_t elementsWith(std::string_view page, std::string_view startTag) {
  std::size_t count = 0;
  for (const RawTextElement& element : rawTextElements(page)) count += element.startTag == startTag;
  return count;
}

std::optional<std::string> pageFault(std::string_view page) {
  for (const std::string_view name : {documentAreaName, chooserAreaName, closingAreaName}) {
    const std::string startTag =
        "<script type=\"application/x-doxview-area\" id=\"" + std::string(name) + "\">";
    const std::size_t count = elementsWith(page, startTag);
    if (count == 0)
      return "has no " + std::string(name) +
             " element that its script reads (one inside a comment or inside another element's "
             "text is not read)";
    if (count > 1) return "has " + std::to_string(count) + " " + std::string(name) + " elements";
  }
  const auto program = onlyPageElement(page, "<script type=\"application/wasm\" id=\"program\">");
  if (!program) return std::string("has no one whole WebAssembly program element");
  const auto held =
      base64Decode(page.substr(program->textBegin, program->textEnd - program->textBegin));
  // Failed base64 leaves this empty as a damaged stream does, so the one message below covers
  // both, and a module whose sections do not add up.
  const auto module = held ? programModule(*held) : std::nullopt;
  if (!module || !wholeModule(*module))
    return std::string("has its WebAssembly program cut short or damaged");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readerFault(const Bytes& file) {
  // A view of the same bytes, not a copy; the page checks cut their pieces out of it while file
  // stays alive.
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  return isPage(text) ? pageFault(text) : executableFault(file);
}
