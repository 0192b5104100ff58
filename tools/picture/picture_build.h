// A crunched picture from the publisher's ANSI art file, with what a
// publisher needs to read about it: the whole of the tool but its output
// file, for the build-time tool and the packer alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/text_screen.h"
#include "picture/ansi_reader.h"

// The start screen's picture is checked for the labels its bar paints.
enum class PictureRole { chooser, closing };

struct PictureBuild {
  bool refused = true;
  std::vector<std::uint8_t> data;  // the crunched screen; empty when refused
  std::size_t fileSize = 0;        // the bytes of the file as given
  std::string report;              // warnings, refusals and hints, each line ended; may be empty
};

// `cleared` is the attribute of the screen the picture is decoded onto. A
// start picture gets the labels its rows 18 and 19 lack written in
// (picture/chooser_labels.h), unless `keepPicture`.
PictureBuild buildPictureFile(const std::string& path, PictureRole role, TextAttr cleared,
                              ArtOptions options = {}, bool keepPicture = false);
