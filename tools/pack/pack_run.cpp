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
#include "docimage/shown_text.h"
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
  std::fprintf(stderr, "%s\n", boundedLine("doxview-pack: " + message).c_str());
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
  std::vector<std::uint8_t> image{};  // the document's, as the reader reads it
  std::size_t length = 0;             // the area's length: the content's, or the document image's
  std::size_t lineCount = 0;          // the document's
  std::size_t fileSize = 0;           // the bytes of the file given
};

// Builds the job's content from its file as the build does, and tells what
// the build tells of it; false when the file is refused.
bool prepare(AreaJob& job, const PackOptions& options, std::size_t capacity) {
  bool refused;
  std::string told;
  if (job.picture) {
    PictureBuild build = buildPictureFile(*job.input, *job.picture, startAttr, {options.fit, {}},
                                          options.keepPicture);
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
    job.image = std::move(build.image);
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
  if (!job.input) {
    told += " kept from ";
    told += shown(reader);
  } else {
    if (!job.picture) told += ",";
    told += ' ';
    told += withThousands(job.fileSize);
    told += " bytes from ";
    told += shown(*job.input);
  }
  std::printf("%s\n", boundedLine(told).c_str());
}

// What READER holds where no file is given, which stays as it is.
void keep(AreaJob& job, const ReaderFile& file) {
  job.length = file.length(job.kind);
  job.content = file.content(job.kind);
  if (job.picture) return;
  job.image = file.documentImage().value_or(std::vector<std::uint8_t>{});
  job.lineCount = job.image.size() >= 6 ? read16(job.image.data() + 4) : 0;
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
  const bool sound =
      image && (image->size() > narrowImageSize || narrowImageSound(image->data(), image->size()));
  if (!sound) return "has a document the reader would refuse";
  return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(filePath(a), filePath(b), error);
}

// The text file --write-text writes must be none of the files the run
// reads or writes: it would take the place of a publisher's own file.
bool clashes(const std::string& text, const PackOptions& options) {
  for (const std::optional<std::string>& other :
       {std::optional(options.reader), std::optional(options.output), options.document,
        options.chooserPicture, options.closingPicture})
    if (other && sameFile(text, *other)) return true;
  return false;
}

// What --check tells in place of writing OUT: whether it could be, as far
// as a fresh file beside it shows without taking its name.
bool couldWrite(const std::string& path, std::string* reason) {
  FileReplacement file;
  return file.begin(path.c_str(), reason, FileReplacement::Kind::newFile);
}

// The page's title: the one given, or for a new document its first line.
// An executable has none to take.
void setTitle(ReaderFile& file, const PackOptions& options, const AreaJob& document) {
  if (!file.isWebPage()) {
    if (options.title)
      std::fputs(
          "doxview-pack: warning: --title is ignored: READER is an executable, and only "
          "the web reader's page has a title\n",
          stderr);
    return;
  }
  if (!options.title && !document.input) return;
  if (!file.retitle(options.title ? *options.title : defaultTitle(imageLines(document.image))))
    std::fputs("doxview-pack: warning: READER's page has no <title> element; its title stays\n",
               stderr);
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
    return tell(
        shown(options.output) + " is READER itself, which is never changed: name another OUT",
        inputRefused);
  if (options.writeText && clashes(*options.writeText, options))
    return tell(shown(*options.writeText) +
                    " is a file this run reads or writes: name another FILE for --write-text",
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
  setTitle(*file, options, jobs[0]);
  if (const std::optional<std::string> fault = packedFault(file->bytes(), jobs))
    return tell("the packed reader " + *fault + ": nothing written", inputRefused);
  std::string reason;
  if (options.writeText &&
      !replaceFile(*options.writeText, shownText(imageLines(jobs[0].image)), &reason))
    return tell(shown(*options.writeText) + ": cannot be written: " + reason, inputRefused);
  if (options.check ? !couldWrite(options.output, &reason)
                    : !writeReader(options.output, file->bytes(), permissions, &reason))
    return tell(shown(options.output) + ": cannot be written: " + reason, inputRefused);
  for (const AreaJob& job : jobs) report(job, reader);
  if (options.writeText)
    std::printf("the text as the reader shows it written to %s\n",
                shown(*options.writeText).c_str());
  std::printf(options.check ? "%s not written (--check)\n" : "%s written\n",
              shown(options.output).c_str());
  return done;
}
