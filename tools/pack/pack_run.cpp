#include "pack/pack_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/document.h"
#include "common/embedded_area.h"
#include "common/file_replacement.h"
#include "common/harmless_text.h"
#include "common/little_endian.h"
#include "docimage/document_build.h"
#include "pack/reader_check.h"
#include "pack/reader_file.h"
#include "pack/stop_signals.h"
#include "picture/picture_build.h"
#include "toolbox/diagnostics.h"
#include "toolbox/tool_files.h"

namespace {

constexpr int done = 0, inputRefused = 1, usageError = 2;

// A name from the command line as a report shows it: a control byte in it
// would act on the terminal the report is read in.
std::string shown(const std::string& name) { return harmlessName(name); }

int tell(const std::string& message, int status) {
  std::fprintf(stderr, "doxview-pack: %s\n", message.c_str());
  return status;
}

// Names are UTF-8 on every system; Windows would take a plain string in its
// legacy code page.
std::filesystem::path filePath(const std::string& name) {
  return std::u8string(name.begin(), name.end());
}

// One area of the reader and the file, if any, that fills it.
struct AreaJob {
  const char* label;  // in the publisher's words
  const std::optional<std::string>& input;
  AreaKind kind;
  std::optional<PictureRole> picture;  // none for the document
  std::vector<std::uint8_t> content;
  std::size_t length = 0;     // the area's length: the content's, or the document image's
  std::size_t lineCount = 0;  // the document's
  std::size_t fileSize = 0;   // the bytes of the file given
};

// Builds the job's content from its file as the build does, and tells what
// the build tells of it; false when the file is refused.
bool prepare(AreaJob& job, const PackOptions& options, std::size_t capacity) {
  bool refused;
  std::string told;
  if (job.picture) {
    PictureBuild build = buildPictureFile(*job.input, *job.picture, startAttr, {options.fit, {}});
    refused = build.refused;
    told = build.report;
    job.content = std::move(build.data);
    job.length = job.content.size();
    job.fileSize = build.fileSize;
  } else {
    DocumentBuild build = buildDocumentFile(*job.input, options.fit, capacity, options.encoding);
    refused = build.refused;
    told = build.report;
    job.content = std::move(build.areaContent);
    job.length = build.image.size();
    job.lineCount = build.lineCount;
    job.fileSize = build.textSize;
  }
  std::fputs(told.c_str(), stderr);
  return !refused;
}

// "document: 200 lines, 13,826 bytes from mytext.txt", or what was kept.
void report(const AreaJob& job, const std::string& reader) {
  // Appended piece by piece: GCC 12 takes a literal plus a temporary for
  // an overlapping copy (-Wrestrict) in optimised builds.
  std::string told = job.label;
  told += ':';
  if (!job.picture) {
    told += ' ';
    told += withThousands(job.lineCount);
    told += " lines";
  }
  if (!job.input)
    return (void)std::printf("%s kept from %s\n", told.c_str(), shown(reader).c_str());
  if (!job.picture) told += ",";
  std::printf("%s %s bytes from %s\n", told.c_str(), withThousands(job.fileSize).c_str(),
              shown(*job.input).c_str());
}

// What READER holds where no file is given, which stays as it is.
void keep(AreaJob& job, const ReaderFile& file) {
  job.length = file.length(job.kind);
  job.content = file.content(job.kind);
  if (job.picture) return;
  const auto image = file.documentImage();
  job.lineCount = image && image->size() >= 6 ? read16(image->data() + 4) : 0;
}

// The area holds the job's content and nothing after it but zeros (a
// stream's area gives its whole capacity), with the job's length.
bool carries(const ReaderFile& packed, const AreaJob& job) {
  const std::vector<std::uint8_t> held = packed.content(job.kind);
  return packed.length(job.kind) == job.length && held.size() >= job.content.size() &&
         std::equal(job.content.begin(), job.content.end(), held.begin()) &&
         std::all_of(held.begin() + static_cast<std::ptrdiff_t>(job.content.size()), held.end(),
                     [](std::uint8_t byte) { return byte == 0; });
}

// The packed reader read back as the reader will read it: whole, carrying
// in each area what was put there, its document one the reader takes.
std::optional<std::string> packedFault(const std::vector<std::uint8_t>& bytes,
                                       const AreaJob (&jobs)[3]) {
  if (std::optional<std::string> fault = readerFault(bytes)) return fault;
  const std::optional<ReaderFile> packed = ReaderFile::of(bytes);
  if (!packed) return "has lost its areas";
  for (const AreaJob& job : jobs)
    if (!carries(*packed, job)) return std::string("does not carry the ") + job.label + " given";
  const auto image = packed->documentImage();
  if (!image || (image->size() <= narrowImageSize && !narrowImageSound(image->data(), image->size())))
    return "has a document the reader would refuse";
  return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(filePath(a), filePath(b), error);
}

// What the new file holds before it takes OUT's name: the bytes checked,
// every one, or the file never becomes OUT.
bool readsBack(FileReplacement& file, const std::vector<std::uint8_t>& bytes, std::string* reason) {
  if (!file.flush(reason)) return false;
  const InputFile written = readInputFile(file.temporaryName());
  if (written.bytes && written.bytes->size() == bytes.size() &&
      std::equal(bytes.begin(), bytes.end(), written.bytes->begin(),
                 [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
    return true;
  *reason = written.bytes ? "what was written reads back otherwise" : written.failure;
  return false;
}

// OUT is always a new file with READER's permission bits, so a packed
// reader runs wherever its original did, and another name of the old OUT
// keeps the old reader; set-user-ID and the like are not carried over.
// Written in pieces, so that a signal to stop is heeded before the next.
bool writeReader(const std::string& path, const std::vector<std::uint8_t>& bytes,
                 std::filesystem::perms permissions, std::string* reason) {
  const StopSignals stop;
  FileReplacement file;
  if (!file.begin(path.c_str(), reason, FileReplacement::Kind::newFile)) return false;
  std::error_code error;
  std::filesystem::permissions(filePath(file.temporaryName()),
                               permissions & std::filesystem::perms::all, error);
  if (error) {
    *reason = error.message();
    return false;
  }
  constexpr std::size_t piece = 1 << 16;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (stop.arrived()) return false;
    const std::size_t length = std::min(piece, bytes.size() - at);
    if (!file.write(reinterpret_cast<const char*>(bytes.data() + at), length, reason)) return false;
  }
  return !stop.arrived() && readsBack(file, bytes, reason) && file.finish(reason);
}

}  // namespace

int runPack(const PackOptions& options) {
  const std::string& reader = options.reader;
  if (sameFile(reader, options.output))
    return tell(shown(options.output) + " is READER itself, which is never changed: name another OUT",
                usageError);
  const InputFile input = readInputFile(reader);
  if (!input.bytes) return tell(input.failure, inputRefused);
  std::error_code error;
  const std::filesystem::perms permissions =
      std::filesystem::status(filePath(reader), error).permissions();
  if (error) return tell(shown(reader) + ": " + error.message(), inputRefused);
  std::vector<std::uint8_t> bytes(input.bytes->begin(), input.bytes->end());
  if (const std::optional<std::string> fault = readerFault(bytes))
    return tell(shown(reader) + " " + *fault + ": nothing written", inputRefused);
  std::optional<ReaderFile> file = ReaderFile::of(std::move(bytes));
  if (!file) return tell(shown(reader) + " is not a doxview reader", inputRefused);

  AreaJob jobs[] = {
      {"document", options.document, AreaKind::document, std::nullopt, {}},
      {"start picture", options.chooserPicture, AreaKind::chooser, PictureRole::chooser, {}},
      {"closing picture", options.closingPicture, AreaKind::closing, PictureRole::closing, {}},
  };
  bool accepted = true;
  for (AreaJob& job : jobs) {
    if (job.input)
      accepted = prepare(job, options, file->capacity(job.kind)) && accepted;
    else
      keep(job, *file);
  }
  if (!accepted) return tell("nothing written", inputRefused);

  for (const AreaJob& job : jobs)
    if (job.input) file->fill(job.kind, job.content, job.length);
  if (const std::optional<std::string> fault = packedFault(file->bytes(), jobs))
    return tell("the packed reader " + *fault + ": nothing written", inputRefused);
  std::string reason;
  if (!writeReader(options.output, file->bytes(), permissions, &reason))
    return tell(shown(options.output) + ": cannot be written: " + reason, inputRefused);
  for (const AreaJob& job : jobs) report(job, reader);
  std::printf("%s written\n", shown(options.output).c_str());
  return done;
}
