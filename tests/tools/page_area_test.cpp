// The areas as the web reader's page carries them, the page built from its
// parts, and the packer's view of a page as of an executable.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "pack/reader_check.h"
#include "pack/reader_file.h"
#include "page/page_build.h"
#include "toolbox/page_area.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The lengths 0, 1, 2, 3 and 4 leave no, one or two bytes in the last group, so both paddings and
// none occur. The last case also reaches the two signs outside letters and digits: 00 FF FE gives
// AP/+.
TEST(Base64, EncodesAndDecodesEveryLengthOfTheLastGroup) {
  const std::pair<Bytes, std::string> cases[] = {
      {{}, ""},
      {{'f'}, "Zg=="},
      {{'f', 'o'}, "Zm8="},
      {{'f', 'o', 'o'}, "Zm9v"},
      {{0x00, 0xFF, 0xFE, 0x80}, "AP/+gA=="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64Encode(bytes), text);
    // The decoder returns an optional, so the empty text has to decode to a present, empty array;
    // a result of none would not compare equal.
    EXPECT_EQ(base64Decode(text), bytes) << text;
  }
  // A line break between groups is skipped, so base64 text may be wrapped.
  EXPECT_EQ(base64Decode("Zm9v\nZm8="), (Bytes{'f', 'o', 'o', 'f', 'o'}));
  // Refused are a foreign sign at the end, more digits after the padding, and a foreign sign at
  // the start.
  for (const char* bad : {"Zm9v!", "Zg==Zg", "<Zg"}) EXPECT_FALSE(base64Decode(bad)) << bad;
}

// The doctype counts in either case and after leading white space, but only as the first thing in
// the text. An executable holding a page's text further in is therefore still no page, and neither
// is an empty file.
TEST(PageArea, TellsAPageFromAnExecutable) {
  EXPECT_TRUE(isPage("<!DOCTYPE html>\n<html>"));
  EXPECT_TRUE(isPage("\n  <!doctype HTML><html>"));
  EXPECT_FALSE(isPage("\177ELF<!DOCTYPE html>"));
  EXPECT_FALSE(isPage("MZ"));
  EXPECT_FALSE(isPage(""));
}

// An element whose length is its content's, as for all but a document held
// as a stream.
std::string element(std::string_view name, std::size_t capacity, const Bytes& content) {
  return pageAreaElement(name, capacity, content, content.size());
}

// The text on both sides keeps the areas away from the page's ends, so a wrong begin or end offset
// shows up, as does a fill that touches its surroundings.
std::string pageWith(const std::string& areas) {
  return "<!DOCTYPE html>\n<p>before</p>\n" + areas + "\n<p>after</p>\n";
}

std::string threeAreas(const Bytes& document) {
  return element(documentAreaName, documentAreaCapacity, document) +
         element(chooserAreaName, screenAreaCapacity, {0x18}) +
         element(closingAreaName, screenAreaCapacity, {1, 2, 3});
}

TEST(PageArea, AnElementCarriesItsAreaWithoutTheZeros) {
  // The content itself ends in zeros. They must come back, so the end of the content has to come
  // from the stored length and not from the last byte that is not zero.
  const Bytes content{6, 0, 0, 0, 0, 0};
  const std::string page = pageWith(threeAreas(content));
  const auto area = findPageArea(page, documentAreaName, maxDocumentImageSize);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->content, content);
  // The range from begin to end covers the whole element, tags included, with end one past the
  // closing bracket. Replacing that range replaces the element.
  EXPECT_EQ(page.substr(area->begin, 8), "<script ");
  EXPECT_EQ(page.substr(area->end - 9, 9), "</script>");
  // Tags, capacity, length and content only: far below the capacity.
  EXPECT_LT(area->end - area->begin, 200u);
}

// A document held as a stream: the length is the image's, the bytes held
// the stream's, fewer.
TEST(PageArea, ALengthOverTheBytesHeldIsTheDocumentsStream) {
  // These bytes open like a zlib stream but need not inflate: the finder hands back the held bytes
  // as they are and reports the length, 70000, beside them. Inflating is left to the caller.
  const Bytes stream{0x78, 0x9C, 1, 2, 3};
  const std::string page = pageWith(pageAreaElement(documentAreaName, 409600, stream, 70000));
  const auto area = findPageArea(page, documentAreaName, maxDocumentImageSize);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->content, stream);
  EXPECT_EQ(area->length, 70000u);
  EXPECT_EQ(area->capacity, 409600u);
}

TEST(PageArea, AnythingButOneWholeElementOfTheAreaIsNone) {
  const std::string good = element(closingAreaName, screenAreaCapacity, {1, 2, 3});
  // The element is taken apart into start tag, base64 text and end tag, the 9 being the length of
  // the end tag. A case can then damage the decoded bytes and still be well-formed markup and
  // base64.
  const std::string start = good.substr(0, good.find('>') + 1);
  const std::string text = good.substr(start.size(), good.size() - start.size() - 9);
  Bytes area = *base64Decode(text);
  auto wrapped = [&](const Bytes& bytes) { return start + base64Encode(bytes) + "</script>"; };
  // Works on a copy, so the cases do not add up and each one has a single damage.
  auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = area;
    bytes[at] = value;
    return wrapped(bytes);
  };
  Bytes longer = area;
  longer.push_back(0);
  // Flipping a bit with ^ 1 changes a tag byte whatever its value was. The length case writes 21
  // where the search below allows at most 20; the last case declares a capacity of 2 for 3 bytes
  // of content.
  const std::pair<const char*, std::string> cases[] = {
      {"no element", "<p></p>"},
      {"twice", good + good},
      {"head tag broken", changed(0, area[0] ^ 1)},
      {"length over the most", changed(20, 21)},
      {"tail tag broken", changed(area.size() - 1, area.back() ^ 1)},
      {"bytes after the tail tag", wrapped(longer)},
      {"not base64", start + "@@@@</script>"},
      {"never closed", start + text},
      {"another area's element", element(chooserAreaName, screenAreaCapacity, {1})},
      {"more bytes than the capacity", element(closingAreaName, 2, {1, 2, 3})},
  };
  for (const auto& [what, page] : cases)
    EXPECT_FALSE(findPageArea(pageWith(page), closingAreaName, 20)) << what;
}

TEST(ReaderFile, ReadsAndFillsAPageAsAnExecutable) {
  const std::string text = pageWith(threeAreas({6, 0, 0, 0, 0, 0}));
  std::optional<ReaderFile> file = ReaderFile::of(Bytes(text.begin(), text.end()));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->content(AreaKind::chooser), (Bytes{0x18}));
  EXPECT_EQ(file->content(AreaKind::closing), (Bytes{1, 2, 3}));

  // Far longer than the 6 bytes it replaces, so the elements after the document move. The reads of
  // the chooser and closing areas below fail if their places are not brought up to date after a
  // fill.
  const Bytes document(5000, 'x');
  file->fill(AreaKind::document, document, document.size());
  file->fill(AreaKind::closing, {9}, 1);
  EXPECT_EQ(file->content(AreaKind::document), document);
  EXPECT_EQ(file->content(AreaKind::chooser), (Bytes{0x18}));
  EXPECT_EQ(file->content(AreaKind::closing), (Bytes{9}));
  const std::string packed(file->bytes().begin(), file->bytes().end());
  EXPECT_TRUE(packed.starts_with("<!DOCTYPE html>\n<p>before</p>\n"));
  EXPECT_TRUE(packed.ends_with("\n<p>after</p>\n"));

  // Filled back, the page is the one it was, byte for byte.
  file->fill(AreaKind::document, {6, 0, 0, 0, 0, 0}, 6);
  // The chooser was never filled, so with this all three contents are back. The comparison then
  // shows that neither fill left traces of the longer document or the shorter closing area.
  file->fill(AreaKind::closing, {1, 2, 3}, 3);
  EXPECT_EQ(file->bytes(), Bytes(text.begin(), text.end()));
}

TEST(ReaderFile, APageWithoutEveryAreaIsNoReader) {
  // The closing area is the one left out.
  const std::string two = element(documentAreaName, documentAreaCapacity, {}) +
                          element(chooserAreaName, screenAreaCapacity, {});
  const std::string page = pageWith(two);
  EXPECT_FALSE(ReaderFile::of(Bytes(page.begin(), page.end())));
}

// A page's elements are found as the browser's parser finds them: text that
// only looks like one, in a comment or in another element's text, is none.
TEST(PageElements, TagsInCommentsAndRawTextAreNoElements) {
  // Also covered are a bracket inside a quoted attribute, which must not end the tag, an end tag
  // with a space in it, and <!-->, which HTML takes as a complete comment. The last script has no
  // end tag and runs to the end of the page.
  const std::string page =
      "<!DOCTYPE html><!-- <script>in a comment</script> --><title>a <script> title</title>"
      "<p title='a > b'><SCRIPT id=\"x\">one</script ><textarea><script>no</script></textarea>"
      "<!--><style>after an empty comment</style><script>never closed";
  const std::vector<RawTextElement> elements = rawTextElements(page);
  std::vector<std::string> texts;
  for (const RawTextElement& e : elements)
    texts.emplace_back(page.substr(e.textBegin, e.textEnd - e.textBegin));
  EXPECT_EQ(texts, (std::vector<std::string>{"a <script> title", "one", "<script>no</script>",
                                             "after an empty comment", "never closed"}));
  // The start tag is kept as written, capitals included, though the name is matched in either
  // case.
  EXPECT_EQ(elements[1].startTag, "<SCRIPT id=\"x\">");
  EXPECT_EQ(page.substr(elements[1].end - 10, 10), "</script >");
  // With no end tag to include, the element's end is the page's size.
  EXPECT_EQ(elements.back().end, page.size());
}

// The smallest whole WebAssembly module with one (custom) section, as a
// page carries it: a zlib stream in base64 (`cutTo` bytes of it), or the
// module as it is, as a page built before carried it.
const Bytes module = {0, 'a', 's', 'm', 1, 0, 0, 0, 0, 2, 1, 'x'};

std::string programElement(const Bytes& held) {
  return "<script type=\"application/wasm\" id=\"program\">" + base64Encode(held) + "</script>";
}

// The default of SIZE_MAX is over any stream's size, so the whole stream is kept.
std::string streamedProgram(std::size_t cutTo = SIZE_MAX) {
  Bytes stream(compressBound(module.size()));
  // compress reads this as the room in the buffer and overwrites it with the bytes written, so the
  // buffer starts at compressBound's worst case and is trimmed afterwards.
  uLongf size = stream.size();
  compress(stream.data(), &size, module.data(), module.size());
  // The type is spelled out because uLongf and size_t are different types on some platforms, and
  // std::min could not deduce one from both.
  stream.resize(std::min<std::size_t>(size, cutTo));
  return programElement(stream);
}

// Built when the program starts, from module. Objects in one source file are initialised in the
// order of their definitions, so this has to stay below module.
const std::string program = streamedProgram();

// A page is a reader that runs only with each area the element its script
// reads, once, and its program whole.
TEST(ReaderCheck, APagesAreasAreTheElementsItsScriptReads) {
  const std::string areas = threeAreas({6, 0, 0, 0, 0, 0});
  const std::string document = element(documentAreaName, documentAreaCapacity, {6, 0, 0, 0, 0, 0});
  // With the document's element in front, these make up the same three areas as above, which lets
  // a case put the document's element somewhere else.
  const std::string others = element(chooserAreaName, screenAreaCapacity, {0x18}) +
                             element(closingAreaName, screenAreaCapacity, {1, 2, 3});
  // Keeps the start tag and 8 base64 digits after it, which is 6 bytes of the stream: still valid
  // base64, so the damage shows only in the stream.
  const std::string cutProgram = program.substr(0, program.find('>') + 9) + "</script>";
  // The module without its last byte has a section that declares 2 bytes and holds 1, so the check
  // must follow the section sizes and not just the module's opening bytes.
  const struct {
    const char* what;
    std::string page;
    const char* fault;  // nullptr for a page that runs
  } cases[] = {
      {"as built", areas + program, nullptr},
      {"a copy in a comment beside it", "<!-- " + document + " -->" + areas + program, nullptr},
      {"only in a comment", "<!-- " + document + " -->" + others + program,
       "has no documentImage element that its script reads"},
      {"inside another element's text", "<textarea>" + document + "</textarea>" + others + program,
       "has no documentImage element that its script reads"},
      {"twice", document + areas + program, "has 2 documentImage elements"},
      {"its program cut short", areas + cutProgram,
       "has its WebAssembly program cut short or damaged"},
      {"its stream cut short", areas + streamedProgram(8),
       "has its WebAssembly program cut short or damaged"},
      {"its module as it is", areas + programElement(module), nullptr},
      {"its module cut short", areas + programElement(Bytes(module.begin(), module.end() - 1)),
       "has its WebAssembly program cut short or damaged"},
      {"its program missing", areas, "has no one whole WebAssembly program element"},
  };
  for (const auto& c : cases) {
    const std::string page = pageWith(c.page);
    const auto fault = readerFault(Bytes(page.begin(), page.end()));
    // The message is evaluated only when the check fails, that is, when there is a fault to
    // dereference. In the other branch the expected text need only be the start of the fault.
    if (c.fault == nullptr)
      EXPECT_FALSE(fault) << c.what << ": " << *fault;
    else
      EXPECT_TRUE(fault && fault->starts_with(c.fault)) << c.what << ": " << fault.value_or("none");
  }
  // Beside a copy in a comment, the element the script reads is the one found.
  const std::string page = pageWith("<!-- " + element(documentAreaName, documentAreaCapacity, {7}) +
                                    " -->" + areas + program);
  // The copy in the comment holds 7 and the live element 6 and zeros, so the content tells which
  // of them was found.
  EXPECT_EQ(findPageArea(page, documentAreaName, maxDocumentImageSize)->content,
            (Bytes{6, 0, 0, 0, 0, 0}));
}

TEST(PageBuild, PutsTheAreasAndTheScriptsInPlaceOfTheMarkers) {
  // The parts are given by position, so their order here must follow the declaration of PageParts.
  PageParts parts{
      "<!DOCTYPE html>\n<title>doxview</title>\n@DOXVIEW_AREAS@\n<script>@DOXVIEW_PROGRAM@</script>"
      "@DOXVIEW_WASM@"
      "<script>@DOXVIEW_PAGE@</script>\n",
      "var program = 1;",
      "var page = 2;",
      {'w', 'a'},
      {6, 0, 0, 0, 0, 0},
      {0x18},
      {1, 2, 3},
      6,
      "Fish & <Chips>"};
  std::string reason;
  const std::optional<std::string> page = buildPage(parts, &reason);
  ASSERT_TRUE(page) << reason;
  std::size_t wasm = page->find("<script>var program = 1;</script>");
  // The page's script gains a line break because it passes through the removal of comment lines,
  // which ends each line it keeps with one. The program goes in unchanged.
  const std::size_t script = page->find("<script>var page = 2;\n</script>");
  ASSERT_NE(wasm, std::string::npos);
  ASSERT_NE(script, std::string::npos);
  // The WebAssembly as a zlib stream in base64.
  wasm += std::string_view("<script>var program = 1;</script>").size();
  // The frame has nothing between the WebAssembly marker and the scripts around it, so the text
  // between the two scripts is the base64 alone.
  const std::optional<Bytes> stream = base64Decode(page->substr(wasm, script - wasm));
  ASSERT_TRUE(stream);
  // Larger than the 2 bytes expected. uncompress takes the size as the room available and sets it
  // to the bytes produced, which the resize then uses.
  Bytes inflated(16);
  uLongf size = inflated.size();
  ASSERT_EQ(uncompress(inflated.data(), &size, stream->data(), stream->size()), Z_OK);
  inflated.resize(size);
  EXPECT_EQ(inflated, (Bytes{'w', 'a'}));
  EXPECT_NE(page->find("<title>Fish &amp; &lt;Chips&gt;</title>\n"), std::string::npos) << *page;
  const std::optional<ReaderFile> file = ReaderFile::of(Bytes(page->begin(), page->end()));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->content(AreaKind::closing), (Bytes{1, 2, 3}));
}

// The packer sets a page's title in its <title> element, the one before
// the scripts; an executable has no title to set.
TEST(PageTitle, APageTakesItsTitleInItsTitleElement) {
  // The script holds a title of its own inside a string; it has to stay as it is. The real title
  // stands before the areas, so a longer one moves them.
  const std::string page = "<!DOCTYPE html>\n<title>doxview</title>\n" +
                           threeAreas({6, 0, 0, 0, 0, 0}) +
                           "<script>x = '<title>no</title>';</script>";
  std::optional<ReaderFile> file = ReaderFile::of(Bytes(page.begin(), page.end()));
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->retitle("A & B <2>"));
  const std::string titled(file->bytes().begin(), file->bytes().end());
  EXPECT_EQ(titled, "<!DOCTYPE html>\n<title>A &amp; B &lt;2&gt;</title>\n" +
                        threeAreas({6, 0, 0, 0, 0, 0}) +
                        "<script>x = '<title>no</title>';</script>");
  // Parses the changed bytes anew, which shows that the areas are still found after the move.
  EXPECT_TRUE(ReaderFile::of(file->bytes())) << "still a reader";

  // A page needs its areas to be a reader but no title; retitle then reports false.
  const std::string untitled = pageWith(threeAreas({6, 0, 0, 0, 0, 0}));
  std::optional<ReaderFile> bare = ReaderFile::of(Bytes(untitled.begin(), untitled.end()));
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->retitle("x"));
}

TEST(PageBuild, ThePagesScriptGoesWithoutItsCommentLinesAndBlankLines) {
  // A line goes only if it starts with // after its indentation, so a comment behind code and the
  // // in a string stay. Kept lines lose their indentation, and the last one gains the line break
  // it lacked.
  EXPECT_EQ(withoutCommentLines("// why\n'use strict';\n\n  // more\n  f(); // kept\n\t\n"
                                "  x = '//';\ny"),
            "'use strict';\nf(); // kept\nx = '//';\ny\n");
}

TEST(PageBuild, TheFrameGoesWithoutTheCommentsOfItsStyleAndMarkup) {
  // A comment alone on its lines takes those lines with it, even when it spans two. One behind a
  // rule goes alone, leaving the space before it.
  EXPECT_EQ(withoutFrameComments("<html>\n<!-- why -->\n<style>\n/* a\n   b */\n"
                                 "p { x: 1; } /* kept line */\n</style>\n@DOXVIEW_PAGE@\n"),
            "<html>\n<style>\np { x: 1; } \n</style>\n@DOXVIEW_PAGE@\n");
}

TEST(PageBuild, RefusesAFrameWithoutItsMarkersAndAScriptThatEndsItsElement) {
  const PageParts good{
      "<title></title>@DOXVIEW_AREAS@ @DOXVIEW_WASM@ @DOXVIEW_PROGRAM@ @DOXVIEW_PAGE@",
      "a",
      "b",
      {},
      {},
      {},
      {},
      0,
      {}};
  std::string reason;
  // The control: this frame builds even with empty areas, so the refusals below come from the one
  // change made to each copy.
  ASSERT_TRUE(buildPage(good, &reason));
  PageParts noMarker = good, twice = good, ending = good, endingUpper = good, untitled = good;
  noMarker.frame = "<title></title>@DOXVIEW_AREAS@ @DOXVIEW_WASM@ @DOXVIEW_PROGRAM@";
  untitled.frame = "@DOXVIEW_AREAS@ @DOXVIEW_WASM@ @DOXVIEW_PROGRAM@ @DOXVIEW_PAGE@";
  twice.frame += " @DOXVIEW_PAGE@";
  // An HTML parser ends a script at its end tag even inside a string of the script. The name may
  // be in capitals and followed by a space, as in the next case.
  ending.program = "x = '</script>';";
  endingUpper.script = "x = '</SCRIPT >';";
  for (const PageParts* parts : {&noMarker, &twice, &ending, &endingUpper, &untitled}) {
    // Cleared on each round, so a reason found afterwards was set by this call and not left by the
    // one before.
    reason.clear();
    EXPECT_FALSE(buildPage(*parts, &reason));
    EXPECT_FALSE(reason.empty());
  }
}

}  // namespace
