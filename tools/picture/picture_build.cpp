/*
 * Takes one art file from disk to crunched data: read, check the labels, report, crunch. A build
 * starts out refused, so an early return leaves its data empty.
 */
#include "picture/picture_build.h"

#include "picture/ansi_reader.h"
#include "picture/chooser_labels.h"
#include "picture/crunch.h"
#include "toolbox/tool_files.h"

PictureBuild buildPictureFile(const std::string& path, PictureRole role, TextAttr cleared,
                              ArtOptions options, bool keepPicture) {
  PictureBuild build;
  const InputFile input = readInputFile(path);
  if (!input.bytes) {
    build.report = input.failure + "\n";
    return build;
  }
  build.fileSize = input.bytes->size();
  ArtReading art = readAnsiArt({input.bytes->begin(), input.bytes->end()}, cleared, options);
  if (role == PictureRole::chooser && !art.diagnostics.refused())
    for (Diagnostic& warning : mendChooserLabels(art.picture, keepPicture))
      art.diagnostics.warnings.push_back(std::move(warning));
  // Built after the label check, so that its warnings are reported too, and before the return, so
  // that refused art is explained.
  build.report = diagnosticReport(path, art.diagnostics, artHint);
  if (art.diagnostics.refused()) return build;
  build.refused = false;
  build.data = crunchPicture(art.picture, cleared);
  return build;
}
