#include "pack/pack_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_replacement.h"
#include "common/little_endian.h"
#include "docimage/document_build.h"
#include "pack/reader_file.h"
#include "pack/stop_signals.h"
#include "picture/picture_build.h"
#include "toolbox/diagnostics.h"
#include "toolbox/tool_files.h"

namespace {

constexpr int done = 0, inputRefused = 1;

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
    told += job.lineCount == 1 ? " line" : " lines";
  }
  if (!job.input) return (void)std::printf("%s kept from %s\n", told.c_str(), reader.c_str());
  if (!job.picture) told += ",";
  std::printf("%s %s bytes from %s\n", told.c_str(), withThousands(job.fileSize).c_str(),
              job.input->c_str());
}

// What READER holds where no file is given, which stays as it is.
void keep(AreaJob& job, const ReaderFile& file) {
  job.length = file.length(job.kind);
  job.content = file.content(job.kind);
  if (job.picture) return;
  const auto image = file.documentImage();
  job.lineCount = image && image->size() >= 6 ? read16(image->data() + 4) : 0;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(filePath(a), filePath(b), error);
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
  return !stop.arrived() && file.finish(reason);
}

}  // namespace

int runPack(const PackOptions& options) {
  const std::string& reader = options.reader;
  if (sameFile(reader, options.output))
    return tell(options.output + " is READER itself, which is never changed: name another OUT",
                inputRefused);
  const InputFile input = readInputFile(reader);
  if (!input.bytes) return tell(input.failure, inputRefused);
  std::error_code error;
  const std::filesystem::perms permissions =
      std::filesystem::status(filePath(reader), error).permissions();
  if (error) return tell(reader + ": " + error.message(), inputRefused);
  std::optional<ReaderFile> file =
      ReaderFile::of(std::vector<std::uint8_t>(input.bytes->begin(), input.bytes->end()));
  if (!file) return tell(reader + " is not a doxview reader", inputRefused);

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
  std::string reason;
  if (!writeReader(options.output, file->bytes(), permissions, &reason))
    return tell(options.output + ": cannot be written: " + reason, inputRefused);
  for (const AreaJob& job : jobs) report(job, reader);
  std::printf("%s written\n", options.output.c_str());
  return done;
}
