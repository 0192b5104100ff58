// What an ANSI art file says of itself before its art is read: where the
// art ends, what its SAUCE record asks for, whether it is art at all, and
// how its characters are encoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ArtEncoding { cp437, utf8 };

struct ArtFile {
  std::size_t length = 0;  // the bytes that are art: up to the end-of-file byte or the SAUCE record
  std::size_t end = 0;     // where the SAUCE record (with its comments) begins, or the file's size
  bool iceColours = false;  // the SAUCE record asks for bright backgrounds
  int width = 0;            // the columns the SAUCE record gives, 0 when it gives none
  bool pcFont = false;      // the SAUCE record names a font of the PC (or none), so code page 437
};

ArtFile describeArtFile(const std::vector<std::uint8_t>& bytes);

// Why the file is no ANSI art at all (empty, an image of another format, a
// NUL where only a SAUCE record may follow), or nothing.
std::optional<std::string> notArt(const std::vector<std::uint8_t>& bytes, const ArtFile& file);

// Art is code page 437 unless it is valid UTF-8 holding characters beyond
// ASCII and its SAUCE record names no font of the PC; `forced` wins.
ArtEncoding artEncoding(const std::vector<std::uint8_t>& bytes, const ArtFile& file,
                        std::optional<ArtEncoding> forced);
