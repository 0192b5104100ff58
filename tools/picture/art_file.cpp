/*
 * Finds where the art in a file ends and what a SAUCE record at the tail says of it, names files
 * that are no art, and chooses the encoding. describeArtFile comes first, since the other two work
 * on its result. There `length` bounds the art and `end` the bytes before the record and its
 * comments, so `length` is never past `end`.
 */
#include "picture/art_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/little_endian.h"
#include "common/utf8.h"

namespace {

constexpr std::uint8_t endOfFile = 0x1A;
constexpr std::size_t sauceSize = 128;
constexpr std::size_t sauceDataTypeField = 94;
constexpr std::size_t sauceFileTypeField = 95;
constexpr std::size_t sauceWidthField = 96;
constexpr std::size_t sauceCommentsField = 104;
constexpr std::size_t sauceFlagsField = 105;
constexpr std::size_t sauceFontField = 106;
constexpr std::size_t commentLineSize = 64;
constexpr std::uint8_t characterData = 1, binaryText = 5;

struct Signature {
  std::string_view bytes;
  const char* format;
};

// The opening bytes of the image formats a wrong path most often names.
constexpr Signature signatures[] = {
    {"\x89PNG\r\n\x1A\n", "a PNG image"},
    {"GIF87a", "a GIF image"},
    {"GIF89a", "a GIF image"},
    {"\xFF\xD8\xFF", "a JPEG image"},
};

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// "BM" is also how a text may begin: a bitmap's header gives the file's own size.
bool isBitmap(const std::vector<std::uint8_t>& bytes) {
  // The minimum size also keeps the four-byte read at offset 2 inside the file.
  if (bytes.size() < 26 || !startsWith(bytes, "BM")) return false;
  return read32(bytes.data() + 2) == bytes.size();
}

}  // namespace

ArtFile describeArtFile(const std::vector<std::uint8_t>& bytes) {
  ArtFile file;
  file.end = bytes.size();
  // The record is the file's last 128 bytes. The size is tested first, as a shorter file would
  // make the subtraction wrap.
  if (file.end >= sauceSize && std::memcmp(&bytes[file.end - sauceSize], "SAUCE00", 7) == 0) {
    const std::uint8_t* sauce = &bytes[file.end - sauceSize];
    const std::uint8_t type = sauce[sauceDataTypeField];
    // The flag means bright backgrounds for character art and binary text.
    file.iceColours = (type == characterData || type == binaryText) && (sauce[sauceFlagsField] & 1);
    // Other data types and file types leave the width at its default, so their field is not taken
    // for a number of columns.
    if (type == characterData && sauce[sauceFileTypeField] <= 2)
      file.width = read16(sauce + sauceWidthField);
    // No font named is the default one, the PC's.
    const std::string_view font(reinterpret_cast<const char*>(sauce + sauceFontField),
                                sauceSize - sauceFontField);
    // The font field runs to the record's end and may be padded with blanks or NULs. The set of
    // both needs its explicit length 2, as a plain literal would end at the NUL.
    file.pcFont = font.starts_with("IBM ") ||
                  font.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
    file.end -= sauceSize;
    const std::size_t comments = sauce[sauceCommentsField];
    // The comments stand just before the record: a five-byte "COMNT", then 64 bytes a line. Two
    // lines make 5 + 128 = 133 bytes, so a file of 1128 bytes has `end` at 1000 and then at 867.
    const std::size_t block = 5 + comments * commentLineSize;
    // A count without a matching block in front of the record is ignored, and `end` stays where
    // the record began.
    if (comments > 0 && file.end >= block && std::memcmp(&bytes[file.end - block], "COMNT", 5) == 0)
      file.end -= block;
  }
  // The first end-of-file byte ends the art, even if more text follows; without one the art runs
  // up to `end`.
  const auto art = std::find(bytes.begin(), bytes.begin() + file.end, endOfFile);
  file.length = static_cast<std::size_t>(art - bytes.begin());
  return file;
}

std::optional<std::string> notArt(const std::vector<std::uint8_t>& bytes, const ArtFile& file) {
  if (bytes.empty()) return "the file is empty";
  for (const Signature& signature : signatures)
    if (startsWith(bytes, signature.bytes)) return std::string("the file is ") + signature.format;
  if (isBitmap(bytes)) return "the file is a BMP image";
  // After the end-of-file byte only a SAUCE record may follow; other data
  // there holding a NUL is no text at all.
  const auto nul = std::find(bytes.begin() + file.length, bytes.begin() + file.end, 0);
  // A NUL before `length` is not looked for here; the reader refuses it at its place in the
  // picture.
  if (nul != bytes.begin() + file.end)
    return "a NUL byte at offset " + std::to_string(nul - bytes.begin()) + ", after the art";
  return std::nullopt;
}

ArtEncoding artEncoding(const std::vector<std::uint8_t>& bytes, const ArtFile& file,
                        std::optional<ArtEncoding> forced) {
  if (forced) return *forced;
  // A record that names no font counts as the PC's too, so its art is read as code page 437 even
  // where the bytes would pass as UTF-8.
  if (file.pcFont) return ArtEncoding::cp437;
  const std::string_view art(reinterpret_cast<const char*>(bytes.data()), file.length);
  bool beyondAscii = false;
  for (std::size_t at = 0; at < art.size();) {
    const std::optional<DecodedChar> decoded = decodeUtf8(art.substr(at));
    // One invalid sequence decides for the whole art. Two full blocks, 0xDB 0xDB, are enough: the
    // first byte calls for a continuation byte, which the second is not.
    if (!decoded) return ArtEncoding::cp437;
    beyondAscii = beyondAscii || decoded->code >= 0x80;
    at += decoded->length;
  }
  // ASCII alone would decode either way, but as code page 437 its control bytes can be drawn as
  // glyphs, where the reader refuses them in UTF-8.
  return beyondAscii ? ArtEncoding::utf8 : ArtEncoding::cp437;
}
