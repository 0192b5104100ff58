#include "console/terminal/model/key_decoder.h"

#include <charconv>
#include <cstring>

#include "common/cp437.h"
#include "console/terminal/model/escape_sequences.h"

namespace {

constexpr char esc = 0x1B;

DecodeStep take(std::size_t consumed, std::string keys = {}) {
  return {consumed, std::move(keys), {}};
}

std::string extendedKey(int scanCode) { return {'\0', static_cast<char>(scanCode)}; }

// rxvt ends its Shift variants with '$', which is otherwise an intermediate byte.
bool isFinalByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || byte == '$'; }
bool isParameterByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

// The length of a complete CSI or SS3 sequence at the front of `pending`
// (which begins Esc [ or Esc O), 0 while it is unfinished, or the negative
// length of a broken sequence to drop.
long sequenceLength(std::string_view pending) {
  std::size_t at = 2;
  if (pending[1] == '[' && pending.size() > 2 && pending[2] == '[') at = 3;  // Linux F1-F5
  for (; at < pending.size(); ++at) {
    const unsigned char byte = pending[at];
    if (isFinalByte(byte)) return static_cast<long>(at + 1);
    if (!isParameterByte(byte)) return -static_cast<long>(at);
  }
  return 0;
}

DecodeStep sequenceStep(std::string_view pending, bool settled) {
  // The X10 mouse report: Esc [ M and three raw bytes.
  if (pending.size() >= 3 && pending.substr(1, 2) == "[M") {
    if (pending.size() < 6) return settled ? take(pending.size()) : take(0);
    DecodeStep step = take(6);
    step.mouse = x10MouseReport(pending[3], pending[4], pending[5]);
    return step;
  }
  const long length = sequenceLength(pending);
  if (length < 0) return take(static_cast<std::size_t>(-length));
  if (length == 0) return settled ? take(pending.size()) : take(0);
  const std::string_view body = pending.substr(1, static_cast<std::size_t>(length) - 1);
  DecodeStep step = take(static_cast<std::size_t>(length));
  if (body.starts_with("[<")) {
    step.mouse = sgrMouseReport(body);
  } else if (const std::optional<SequenceKey> key = sequenceKey(body)) {
    step.keys =
        key->extended ? extendedKey(key->code) : std::string(1, static_cast<char>(key->code));
  }
  return step;
}

// One character of UTF-8 input: its code page 437 byte when it has one.
DecodeStep utf8Step(std::string_view pending, bool settled) {
  const unsigned char lead = pending[0];
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || lead >= 0xF8) return take(1);
  if (pending.size() < length) {
    for (std::size_t i = 1; i < pending.size(); ++i)
      if ((static_cast<unsigned char>(pending[i]) & 0xC0) != 0x80) return take(1);
    return settled ? take(pending.size()) : take(0);
  }
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = pending[i];
    if ((next & 0xC0) != 0x80) return take(1);
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  // Only the characters beyond ASCII: a typed U+263A is no Ctrl-A.
  const int byte = unicodeToCp437(codePoint);
  if (byte < 0x80) return take(length);
  return take(length, std::string(1, static_cast<char>(byte)));
}

// The PC gives a key held with Alt the scan code of its place on the
// keyboard, whatever the shift; rows of the US layout, each from its first
// scan code on.
int altScanCode(unsigned char key) {
  static constexpr struct {
    std::string_view keys;
    int first;
  } rows[] = {{"1234567890-=", 0x78}, {"qwertyuiop[]", 0x10},
              {"asdfghjkl;'`", 0x1E}, {"\\zxcvbnm,./", 0x2B},
              {"\x7f", 0x0E},         {"\b", 0x0E},
              {"\t", 0xA5},           {"\r", 0x1C}};
  const unsigned char lower = key >= 'A' && key <= 'Z' ? key + ('a' - 'A') : key;
  for (const auto& [keys, first] : rows)
    if (const std::size_t at = keys.find(static_cast<char>(lower)); at != std::string_view::npos)
      return first + static_cast<int>(at);
  return 0;
}

// Terminals send Alt and a key as Esc and that key's bytes. The chord is the
// PC's extended key for it where the PC has one, and nothing where it has
// none; never the Esc key, which would leave the reader.
DecodeStep altStep(std::string_view pending, bool settled, const DecoderSettings& settings) {
  const unsigned char key = pending[1];
  if (key >= 0x80) {
    const DecodeStep character = settings.utf8 ? utf8Step(pending.substr(1), settled) : take(1);
    return character.consumed == 0 ? take(0) : take(1 + character.consumed);
  }
  const int scanCode = altScanCode(key);
  return scanCode != 0 ? take(2, extendedKey(scanCode)) : take(2);
}

DecodeStep escapeStep(std::string_view pending, bool settled, const DecoderSettings& settings) {
  if (pending.size() == 1) return settled ? take(1, "\x1b") : take(0);
  if (pending[1] == '[' || pending[1] == 'O') return sequenceStep(pending, settled);
  // Esc pressed twice in quick succession is the Esc key each time.
  if (pending[1] == esc) return take(1, "\x1b");
  return altStep(pending, settled, settings);
}

}  // namespace

unsigned escapeDelayFrom(const char* setting) {
  constexpr unsigned usual = 100, longest = 10000;
  if (setting == nullptr || *setting == '\0') return usual;
  unsigned value = 0;
  const char* end = setting + std::strlen(setting);
  auto [next, error] = std::from_chars(setting, end, value);
  if (error != std::errc{} || next != end) return usual;
  return value < longest ? value : longest;
}

DecodeStep decodeStep(std::string_view pending, unsigned idleMs, const DecoderSettings& settings) {
  if (pending.empty()) return take(0);
  const bool settled = idleMs >= settings.escapeDelayMs;
  const unsigned char byte = pending[0];
  if (byte == esc) return escapeStep(pending, settled, settings);
  if (byte >= 0x80) return settings.utf8 ? utf8Step(pending, settled) : take(1);
  if (byte == 0x7F) return take(1, "\b");  // Backspace, whichever byte the terminal sends
  if (byte == 0) return take(1, extendedKey(scan::ctrlAt));
  return take(1, std::string(1, static_cast<char>(byte)));
}

Decoded decodeAll(std::string_view pending, unsigned idleMs, const DecoderSettings& settings) {
  Decoded decoded;
  for (;;) {
    DecodeStep step = decodeStep(pending.substr(decoded.consumed), idleMs, settings);
    if (step.consumed == 0) return decoded;
    decoded.consumed += step.consumed;
    decoded.keys += step.keys;
    if (step.mouse) decoded.mouse.push_back(*step.mouse);
  }
}
