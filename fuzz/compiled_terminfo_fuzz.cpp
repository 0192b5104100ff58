// The machine's compiled terminal descriptions, as a corrupt, truncated or
// crafted file may hold them: read within the bytes given, and every
// capability the device uses read back, cleaned of padding and filled in
// with any parameters, without a fault. An entry that reads is one whose
// strings all lay inside it. The bytes up to a NUL are also filled in as a
// capability of their own, so the parameter language meets any text.
#include <cstddef>
#include <cstdint>

#include "console/terminal/model/terminal_caps.h"
#include "console/terminal/model/terminfo.h"
#include "fuzz_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzData input(data, size);
  const long first = static_cast<std::int16_t>(input.word());
  const long second = static_cast<std::int16_t>(input.word());
  const std::string_view bytes = input.rest();
  // The same bytes as one capability's text, for the parameter language.
  const std::string asCapability(bytes.substr(0, bytes.find('\0')));
  FUZZ_CHECK(withParameters(asCapability, first, second).size() <= 4096);
  const std::optional<TerminfoEntry> entry = parseCompiledTerminfo(bytes);
  if (!entry) return 0;
  for (const auto& [name, text] : entry->strings) {
    FUZZ_CHECK(text.size() < bytes.size());
    const std::string filled = withParameters(withoutPadding(text), first, second);
    FUZZ_CHECK(filled.find('\0') == std::string::npos);
    leastFilledSize(text);
  }
  const TerminalCaps caps = terminalCaps(*entry);
  withParameters(caps.cursorAddress, first, second);
  return 0;
}
