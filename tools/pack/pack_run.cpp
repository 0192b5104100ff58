#include "pack/pack_run.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "toolbox/tool_files.h"
#include "common/file_replacement.h"
#include "docimage/document_build.h"
#include "pack/reader_areas.h"
#include "picture/picture_build.h"

namespace {

constexpr int done = 0, inputRefused = 1, usageError = 2;

int tell(const std::string& message, int status) {
  std::fprintf(stderr, "doxview-pack: %s\n", message.c_str());
  return status;
}

// One area of the reader and the file, if any, that fills it.
struct AreaJob {
  const char* label;  // as the build-time tools name what they make
  const std::optional<std::string>& input;
  AreaPlace place;
  std::optional<PictureRole> picture;  // none for the document
  std::vector<std::uint8_t> content;
};

// Builds the job's content from its file as the build does, and tells what
// the build tells of it; false when the file is refused.
bool prepare(AreaJob& job, bool fit) {
  bool refused;
  std::string told;
  if (job.picture) {
    PictureBuild build = buildPictureFile(*job.input, *job.picture, startAttr);
    refused = build.refused;
    told = build.report;
    job.content = std::move(build.data);
  } else {
    DocumentBuild build = buildDocumentFile(*job.input, fit);
    refused = build.refused;
    told = build.report;
    job.content = std::move(build.image);
  }
  std::fputs(told.c_str(), stderr);
  return !refused;
}

// The number of lines a document image holds, from its header.
std::size_t imageLineCount(const std::vector<std::uint8_t>& image) {
  return image.size() < 6 ? 0 : image[4] | image[5] << 8;
}

void report(const AreaJob& job, const std::string& reader) {
  const std::string from = job.input ? "from " + *job.input : "kept from " + reader;
  if (!job.picture)
    std::printf("%s: %zu lines, %zu bytes %s\n", job.label, imageLineCount(job.content),
                job.content.size(), from.c_str());
  else
    std::printf("%s: %zu bytes %s\n", job.label, job.content.size(), from.c_str());
}

// Names are UTF-8 on every system; Windows would take a plain string in its
// legacy code page.
std::filesystem::path filePath(const std::string& name) {
  return std::u8string(name.begin(), name.end());
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(filePath(a), filePath(b), error);
}

// OUT takes READER's permission bits, so a packed reader runs wherever its
// original did; set-user-ID and the like are not carried over.
bool writeReader(const std::string& path, const std::vector<std::uint8_t>& bytes,
                 std::filesystem::perms permissions, std::string* reason) {
  FileReplacement file;
  if (!file.begin(path.c_str(), reason)) return false;
  std::error_code error;
  std::filesystem::permissions(filePath(file.temporaryName()),
                               permissions & std::filesystem::perms::all, error);
  if (error) {
    *reason = error.message();
    return false;
  }
  return file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size(), reason) &&
         file.finish(reason);
}

}  // namespace

int runPack(const PackOptions& options) {
  const std::string& reader = options.reader;
  if (sameFile(reader, options.output))
    return tell(options.output + " is READER itself, which is never changed: name another OUT",
                usageError);
  const InputFile input = readInputFile(reader);
  if (!input.bytes) return tell(input.failure, inputRefused);
  std::error_code error;
  const std::filesystem::perms permissions =
      std::filesystem::status(filePath(reader), error).permissions();
  if (error) return tell(reader + ": " + error.message(), inputRefused);
  std::vector<std::uint8_t> file(input.bytes->begin(), input.bytes->end());
  const std::optional<ReaderAreas> areas = findReaderAreas(file);
  if (!areas) return tell(reader + " is not a doxview reader", inputRefused);

  AreaJob jobs[] = {
      {"documentImage", options.document, areas->document, std::nullopt, {}},
      {"chooserScreen", options.chooserPicture, areas->chooser, PictureRole::chooser, {}},
      {"closingScreen", options.closingPicture, areas->closing, PictureRole::closing, {}},
  };
  bool accepted = true;
  for (AreaJob& job : jobs) {
    if (job.input)
      accepted = prepare(job, options.fit) && accepted;
    else
      job.content = areaContent(file, job.place);
  }
  if (!accepted) return tell("nothing written", inputRefused);

  for (const AreaJob& job : jobs)
    if (job.input) fillArea(file, job.place, job.content);
  std::string reason;
  if (!writeReader(options.output, file, permissions, &reason))
    return tell(options.output + ": cannot be written: " + reason, inputRefused);
  for (const AreaJob& job : jobs) report(job, reader);
  std::printf("%s written\n", options.output.c_str());
  return done;
}
