// The C++ source that defines one area of the reader with its content, in
// the layout common/embedded_area.h gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AreaDefinition {
  std::string_view header;   // the reader's header that declares the area
  std::string_view type;     // DocumentArea or ScreenArea
  std::string variable;      // the name the reader knows the area by
  std::string_view tagName;  // what areaTag computes the tags from
  std::size_t capacity;
};

// `content` is at most the area's capacity. The length written is the
// content's own, or `length` where the area's content stands for more (the
// document's stream, common/embedded_area.h).
std::string areaSource(const AreaDefinition& area, const std::vector<std::uint8_t>& content);
std::string areaSource(const AreaDefinition& area, const std::vector<std::uint8_t>& content,
                       std::size_t length);
