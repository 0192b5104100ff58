// doxview-pack: its command line, finding the areas in a reader's file, and
// the tool run on the reader the build made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/embedded_area.h"
#include "common/image_builder.h"
#include "docimage/document_build.h"
#include "pack/pack_command.h"
#include "pack/reader_areas.h"
#include "picture/picture_build.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The stream iterators take the bytes unformatted, so white space and zero bytes are kept. A file
// that cannot be opened gives an empty vector rather than a failure, so a missing output shows up
// as a mismatch in the comparison that follows.
Bytes fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The tool runs after a change of directory, so a fixture is named from the source directory and
// not from where the test happens to run.
std::string fixture(const std::string& name) {
  return std::string(DOXVIEW_SOURCE_DIR) + "/tests/tools/fixtures/" + name;
}

// The command line.

struct CommandCase {
  std::vector<std::string> args;
  const char* problem;  // the usage error's first line, or "" when accepted
};

// googletest prints a failing parameter with this. The quotes keep an empty argument visible: the
// case with an empty title prints as '--title' '' 'r'.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) {
  for (const std::string& arg : c.args) out << "'" << arg << "' ";
  return out;
}

class PackCommandUsage : public testing::TestWithParam<CommandCase> {};

// The whole message is compared: the prefix, the problem on its own line, then the usage text. It
// has no final line end here; the tool adds that when it prints the message, as the usage case of
// PackToolRefusal shows.
TEST_P(PackCommandUsage, RefusesWithTheProblemAndTheUsage) {
  const PackCommand command = parsePackCommand(GetParam().args);
  // The pointer is null when the command was accepted, so the assertion below has to stop the test
  // before the message is read.
  const auto* error = std::get_if<UsageError>(&command);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, "doxview-pack: " + std::string(GetParam().problem) + "\n" + packUsage);
}

// Several cases guard one rule from two sides. An option counts as given twice whichever forms are
// mixed, as in -oa with -o b. An empty joined value is a missing one, as in --document= with
// nothing after it. A name that merely begins like a known option, such as --fits or --checks, is
// unknown and not taken for --fit or --check.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackCommandUsage,
    testing::Values(
        CommandCase{{}, "READER is missing"}, CommandCase{{"a", "b"}, "one READER only"},
        CommandCase{{"--document"}, "--document needs a file name"},
        CommandCase{{"--document=", "r"}, "--document needs a file name"},
        CommandCase{{"r", "-o"}, "-o needs a file name"},
        CommandCase{{"-o", "x", "-o", "y", "r"}, "-o given twice"},
        CommandCase{{"--closing-picture", "a", "--closing-picture=b", "r"},
                    "--closing-picture given twice"},
        CommandCase{{"--fits", "r"}, "unknown option --fits"},
        CommandCase{{"-x", "r"}, "unknown option -x"},
        CommandCase{{"--fit=yes", "r"}, "--fit takes no value"},
        CommandCase{{"--check=no", "r"}, "--check takes no value"},
        CommandCase{{"-o=out", "r"},
                    "-o takes OUT as the next argument or joined to it (-o OUT, "
                    "-oOUT), not after \"=\""},
        CommandCase{{"-oa", "-o", "b", "r"}, "-o given twice"},
        CommandCase{{"--encoding", "ebcdic", "r"},
                    "--encoding needs utf-8, cp437, cp1252, latin1 or latin9"},
        CommandCase{{"r", "--encoding"}, "--encoding needs utf-8, cp437, cp1252, latin1 or latin9"},
        CommandCase{{"--encoding=cp437", "--encoding", "latin1", "r"}, "--encoding given twice"},
        CommandCase{{"--title", "", "r"}, "--title needs a text"},
        CommandCase{{"--title=a", "--title", "b", "r"}, "--title given twice"},
        CommandCase{{"r", "--write-text"}, "--write-text needs a file name"},
        CommandCase{{"--checks", "r"}, "unknown option --checks"}));

TEST(PackCommand, TakesEveryOptionInEitherFormAndOperandsAfterTheEnd) {
  // A lone "-" is taken as the value of --closing-picture, and the "--" ends the options, so that
  // "--reader" becomes the operand READER although it looks like an option.
  const PackCommand command =
      parsePackCommand({"--document", "book.txt", "--chooser-picture=start.ans", "--fit", "-o",
                        "out", "--closing-picture", "-", "--", "--reader"});
  // This points into the variant held by command, which therefore has to stay alive as long as
  // options is used.
  const auto* options = std::get_if<PackOptions>(&command);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->document, "book.txt");
  EXPECT_EQ(options->chooserPicture, "start.ans");
  EXPECT_EQ(options->closingPicture, "-");
  EXPECT_TRUE(options->fit);
  EXPECT_EQ(options->encoding, TextEncoding::utf8) << "unless told";
  EXPECT_EQ(options->output, "out");
  EXPECT_EQ(options->reader, "--reader");
  // With the value joined on, "-o" after "--document=" is a file name. Were it read as the option,
  // it would clash with -oout and be refused as given twice.
  EXPECT_EQ(std::get<PackOptions>(parsePackCommand({"-oout", "--document=-o", "r"})).output, "out");
  EXPECT_EQ(std::get<PackOptions>(parsePackCommand({"-oout", "--document=-o", "r"})).document,
            "-o");
  // None of these four was on the command line above, so each has to be at its unset state.
  EXPECT_FALSE(options->check || options->keepPicture || options->title || options->writeText);
  // The two spaces inside the title must come through as given: the parser neither trims nor joins
  // them.
  const PackOptions more = std::get<PackOptions>(parsePackCommand(
      {"--check", "--keep-picture", "--title=My  Book", "--write-text", "t.txt", "r"}));
  EXPECT_TRUE(more.check && more.keepPicture);
  EXPECT_EQ(more.title, "My  Book");
  EXPECT_EQ(more.writeText, "t.txt");

  // Both forms of the option appear, and UTF-8 in capitals shows that the name is matched without
  // regard to case.
  const struct {
    std::vector<std::string> args;
    TextEncoding encoding;
  } encodings[] = {{{"--encoding", "cp437", "r"}, TextEncoding::cp437},
                   {{"--encoding=latin1", "r"}, TextEncoding::latin1},
                   {{"--encoding=UTF-8", "r"}, TextEncoding::utf8},
                   {{"--encoding", "cp1252", "r"}, TextEncoding::cp1252},
                   {{"--encoding=latin9", "r"}, TextEncoding::latin9}};
  // std::get throws when the parser answered with a usage error, so a refused name fails the test
  // instead of being compared.
  for (const auto& c : encodings)
    EXPECT_EQ(std::get<PackOptions>(parsePackCommand(c.args)).encoding, c.encoding) << c.args[0];
}

TEST(PackCommand, HelpAndVersionWinOverAnythingBeforeTheEnd) {
  // The unknown option comes first and would be a usage error by itself, yet the request for help
  // decides.
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(parsePackCommand({"--bogus", "--help"})));
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(parsePackCommand({"a", "b", "--version"})));
  // After "--" the word "--help" is an ordinary operand, so there are two READERs and the command
  // is refused instead of showing help.
  EXPECT_TRUE(std::holds_alternative<UsageError>(parsePackCommand({"--", "--help", "x"})));
}

TEST(PackCommand, OutputDefaultsToTheReadersNameMarkedPackedInTheCurrentDirectory) {
  // The directory goes, whether parted by slashes or backslashes. The mark is put before a final
  // .exe or .html, whose capitals are kept, and at the end of other names. ".exe" alone has
  // nothing before its ending, so it counts as a plain name and becomes ".exe-packed".
  const std::pair<const char*, const char*> cases[] = {
      {"build/doxview", "doxview-packed"},
      {"doxview-linux-x86_64", "doxview-linux-x86_64-packed"},
      {"C:\\dist\\doxview-windows-x86_64.EXE", "doxview-windows-x86_64-packed.EXE"},
      {"/opt/r.exe", "r-packed.exe"},
      {".exe", ".exe-packed"},
      {"dist/doxview.html", "doxview-packed.html"},
      {"manual.HTML", "manual-packed.HTML"},
  };
  for (const auto& [reader, output] : cases) EXPECT_EQ(defaultOutput(reader), output) << reader;
  // The parser itself fills in the default, so code that uses the options finds an output name
  // even when -o was not given.
  const PackCommand command = parsePackCommand({"dir/doxview"});
  EXPECT_EQ(std::get<PackOptions>(command).output, "doxview-packed");
}

// The areas in a file.

template <std::size_t Capacity>
Bytes areaBytes(std::string_view name, const Bytes& content) {
  // Lays out one area by hand, apart from the code under test: head tag, capacity, content length,
  // content, zeros up to the capacity, tail tag. The content must not be longer than Capacity, or
  // the resize below would cut it off instead of padding it.
  Bytes bytes;
  const auto head = areaTag(name, false), tail = areaTag(name, true);
  bytes.insert(bytes.end(), head.begin(), head.end());
  // Both numbers are four bytes, lowest byte first: 65,536 is written as 00 00 01 00. The shift
  // works on 8 * i, since the multiplication binds tighter.
  for (std::size_t n : {Capacity, content.size()})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(n >> 8 * i));
  bytes.insert(bytes.end(), content.begin(), content.end());
  // The size before this line already counts the content, so adding the capacity less the content
  // leaves exactly Capacity bytes between the numbers and the tail tag. The new bytes are zero,
  // which the test of fillArea relies on.
  bytes.resize(bytes.size() + Capacity - content.size());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// A stand-in executable: the three areas among other bytes.
Bytes fakeReader() {
  // The 100 bytes in front put the first area at offset 100, the number the tests below count
  // from. The 33 bytes after each area keep the next one from starting right behind it, so a
  // search cannot get by on areas that adjoin.
  Bytes file(100, 0x7F);
  for (const Bytes& area : {areaBytes<screenAreaCapacity>(closingAreaName, {1, 2, 3}),
                            areaBytes<documentAreaCapacity>(documentAreaName, {6, 0, 0, 0, 0, 0}),
                            areaBytes<screenAreaCapacity>(chooserAreaName, {0x18})}) {
    file.insert(file.end(), area.begin(), area.end());
    file.insert(file.end(), 33, 0xCC);
  }
  return file;
}

// A reader built before larger documents has a document area of 65,536
// bytes: found as such, for documents within it; one of another size, or
// one whose length passes it, is no reader's.
TEST(ReaderAreas, FindsTheNarrowDocumentAreaOfAnOlderReader) {
  // Here the areas stand directly one after another, the opposite of fakeReader, and only the
  // document area varies between the calls.
  const auto readerWith = [](const Bytes& document) {
    Bytes file = areaBytes<screenAreaCapacity>(closingAreaName, {});
    file.insert(file.end(), document.begin(), document.end());
    const Bytes chooser = areaBytes<screenAreaCapacity>(chooserAreaName, {});
    file.insert(file.end(), chooser.begin(), chooser.end());
    return file;
  };
  const Bytes older = readerWith(areaBytes<narrowImageSize>(documentAreaName, {6, 0, 0, 0, 0, 0}));
  const auto areas = findReaderAreas(older);
  ASSERT_TRUE(areas);
  EXPECT_EQ(areas->document.capacity, narrowImageSize);
  // The narrow area holds its image unpacked, so asking for the document gives the same bytes as
  // were put in.
  EXPECT_EQ(documentInArea(older, areas->document), (Bytes{6, 0, 0, 0, 0, 0}));

  // The length is the four bytes just before the content, lowest first, so the byte at index 2
  // counts units of 65,536. Setting it to 1 turns the length 6 into 65,542, which is past the
  // capacity of 65,536 while both tags and the capacity stay right.
  Bytes tooLong = older;
  tooLong[areas->document.content - 4 + 2] = 1;  // a length of 65,536 + 6
  EXPECT_FALSE(findReaderAreas(tooLong));
  // 70,000 is neither the narrow capacity nor the present one, so the area is turned down for its
  // capacity alone, though it is whole and its length is 0.
  EXPECT_FALSE(findReaderAreas(readerWith(areaBytes<70000>(documentAreaName, {}))));
}

TEST(ReaderAreas, FindsEachAreaAndFillsItAsTheBuildLaysItOut) {
  Bytes file = fakeReader();
  const auto areas = findReaderAreas(file);
  ASSERT_TRUE(areas);
  // A place points at the content and not at the head tag. The offset between them covers the tag
  // and the two four-byte numbers.
  EXPECT_EQ(areas->closing.content, 100 + areaContentOffset);
  EXPECT_EQ(areaContent(file, areas->closing), (Bytes{1, 2, 3}));
  EXPECT_EQ(areaContent(file, areas->document), (Bytes{6, 0, 0, 0, 0, 0}));
  EXPECT_EQ(areaContent(file, areas->chooser), (Bytes{0x18}));

  // One byte goes in where three were. The comparison with a freshly laid out area demands that
  // the length drops to 1 and that the leftover 2 and 3 are zeroed; an area that kept them would
  // differ from the one a build makes.
  fillArea(file, areas->closing, {9});
  const Bytes filled = areaBytes<screenAreaCapacity>(closingAreaName, {9});
  EXPECT_TRUE(std::equal(filled.begin(), filled.end(), file.begin() + 100));
  // Filling moves nothing in the file, so the place found at the start still holds. Comparing the
  // whole file afterwards also shows that the bytes around the area and the other two areas were
  // left alone.
  fillArea(file, areas->closing, {1, 2, 3});
  EXPECT_EQ(file, fakeReader());
}

TEST(ReaderAreas, AnythingButOneWholeAreaOfEachIsNoReader) {
  const Bytes reader = fakeReader();
  // The offsets follow from the layout in areaBytes with the closing area at 100: the length comes
  // four bytes after the end of the head tag, behind the capacity, and the tail tag starts right
  // after the full capacity, not after the content.
  const std::size_t closingHead = 100, closingLength = closingHead + areaTagSize + 4;
  const std::size_t closingTail = closingHead + areaContentOffset + screenAreaCapacity;
  // Each case works on its own copy of a good file, so it carries exactly one fault and a refusal
  // can have no other cause.
  auto changed = [&](auto change) {
    Bytes file = reader;
    change(file);
    return file;
  };
  // A single flipped bit is enough to spoil a tag or the capacity. The length case turns 3 into
  // 65,539 by its third byte. The cut file ends just where the tail tag would begin, so the head,
  // the numbers and the content are all there and only the end is missing.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty file", {}},
      {"closing area missing", changed([&](Bytes& f) { f[closingHead] ^= 1; })},
      {"capacity not the closing area's", changed([&](Bytes& f) { f[closingHead + 16] ^= 1; })},
      {"length over the capacity", changed([&](Bytes& f) { f[closingLength + 2] = 1; })},
      {"tail tag broken", changed([&](Bytes& f) { f[closingTail + 15] ^= 1; })},
      {"file cut inside the area", Bytes(reader.begin(), reader.begin() + closingTail)},
      {"closing area twice", changed([&](Bytes& f) {
         // The added area is whole and would be accepted by itself. The file is refused because
         // there would be two places to fill and no way to tell which one counts.
         const Bytes area = areaBytes<screenAreaCapacity>(closingAreaName, {});
         f.insert(f.end(), area.begin(), area.end());
       })},
  };
  for (const auto& [what, file] : cases) EXPECT_FALSE(findReaderAreas(file)) << what;
}

// The tool on the reader the build made.

class PackTool : public testing::Test {
 protected:
  void SetUp() override {
    // The work directory lies one level below the scratch directory so that the captured output
    // can stand beside it. The tests list the work directory to prove what the tool wrote, and a
    // log in there would be counted.
    directory = scratch.path() / "work";
    fs::create_directory(directory);
    reader = directory / "doxview";
    fs::copy_file(DOXVIEW_READER, reader);
    // Kept in memory before the tool has run, so that later comparisons do not depend on the file
    // the tool was given.
    original = fileBytes(reader);
  }

  // The exit status; standard output and error go to `printed` and
  // `errors`, kept outside the directory the tool writes in.
  int run(const std::vector<std::string>& args) {
    // The tool is started without a shell, so spaces, quotes and control bytes in the arguments
    // reach it exactly as the test wrote them.
    const pid_t child = fork();
    if (child == 0) {
      chdir(directory.c_str());
      // Truncating matters because a test may run the tool several times: what an earlier run
      // printed must not show behind a shorter answer.
      const int out = open((scratch.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open((scratch.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      // The pointers lead into the strings of args, which the child has its own copy of and which
      // stay in place until execv takes over.
      std::vector<char*> argv{const_cast<char*>(PACK_TOOL)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(PACK_TOOL, argv.data());
      // Reached only when the tool could not be started. 127 is apart from the 0, 1 and 2 the
      // tests expect, and _exit ends the child without running the exit handlers or flushing the
      // buffers it copied from the test process.
      _exit(127);
    }
    int status = 0;
    // The output files are complete only once the tool has ended, so they are read after the wait.
    waitpid(child, &status, 0);
    const Bytes out = fileBytes(scratch.path() / "out"), err = fileBytes(scratch.path() / "err");
    printed.assign(out.begin(), out.end());
    errors.assign(err.begin(), err.end());
    // A tool ended by a signal gives -1, which no test expects, so a crash cannot pass for a
    // refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDirectory scratch{"pack"};
  fs::path directory, reader;
  Bytes original;
  std::string printed, errors;
};

// Packed with the files the reader was built from, the reader comes out
// byte for byte as the build made it: a packed reader carries exactly what
// a reader built from the same files carries. Packed with other files and
// back, the same holds.
TEST_F(PackTool, PackingTheBuildsOwnFilesGivesTheBuildsReader) {
  const std::string book = fixture("pack/book.txt"), start = fixture("pack/chooser.ans");
  ASSERT_EQ(run({"--document", book, "--chooser-picture", start, "-o", "other", "doxview"}), 0)
      << errors;
  const Bytes other = fileBytes(directory / "other");
  // Packing fills areas in place, so whatever goes in, the file keeps its size.
  ASSERT_EQ(other.size(), original.size());
  const auto areas = findReaderAreas(other);
  ASSERT_TRUE(areas);
  // The expected bytes come from the same build functions the build's tools rest on. A document of
  // four short lines is well within the narrow size, so its area holds the image itself and can be
  // compared without unpacking.
  const Bytes image = buildDocumentFile(book, false).image;
  EXPECT_EQ(areaContent(other, areas->document), image);
  const Bytes picture = buildPictureFile(start, PictureRole::chooser, 0x07).data;
  EXPECT_EQ(areaContent(other, areas->chooser), picture);
  // No closing picture was given, so that area has to hold what the reader came with.
  EXPECT_EQ(areaContent(other, areas->closing), areaContent(original, areas->closing));
  // In the publisher's words: the lines and the bytes of the files given.
  EXPECT_EQ(printed, "document: 4 lines, " + std::to_string(fs::file_size(book)) + " bytes from " +
                         book + "\nstart picture: " + std::to_string(fs::file_size(start)) +
                         " bytes from " + start +
                         "\nclosing picture: kept from doxview\nother written\n");
  EXPECT_EQ(errors, "");

  // Starts from the reader packed with other files, not from the original. Only if every trace of
  // those is overwritten, the padding included, can the result equal the build's reader.
  std::vector<std::string> asBuilt{"--document",
                                   DOXVIEW_DOCUMENT,
                                   "--chooser-picture",
                                   DOXVIEW_CHOOSER_PICTURE,
                                   "--closing-picture",
                                   DOXVIEW_CLOSING_PICTURE,
                                   "-o",
                                   "back",
                                   "other"};
  // An empty string in the list would still reach the tool as an argument of its own, so the
  // option is added only when the build was made with one.
  if (!std::string(DOXVIEW_FIT_OPTION).empty()) asBuilt.push_back(DOXVIEW_FIT_OPTION);
  ASSERT_EQ(run(asBuilt), 0) << errors;
  EXPECT_TRUE(fileBytes(directory / "back") == original);
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"back", "doxview", "other"}));
}

TEST_F(PackTool, OutputTakesTheReadersPermissionsAndReplacesAnOldOutput) {
  // The reader gets 0751 and the old output 0600, so the check below can tell whose mode the new
  // file has: it must be the reader's, not that of the file it replaces.
  fs::permissions(reader, fs::perms(0751));
  std::ofstream(directory / "doxview-packed") << "old";
  fs::permissions(directory / "doxview-packed", fs::perms(0600));
  ASSERT_EQ(run({"doxview"}), 0) << errors;
  struct stat packed;
  ASSERT_EQ(stat((directory / "doxview-packed").c_str(), &packed), 0);
  // The mask drops the file type and keeps the permission bits along with set-user-ID,
  // set-group-ID and the sticky bit, so an extra one of those would show too.
  EXPECT_EQ(packed.st_mode & 07777, 0751u);
  // With no document or picture named, all three areas are kept and the output is a plain copy.
  EXPECT_TRUE(fileBytes(directory / "doxview-packed") == original);
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"doxview", "doxview-packed"}));
}

// The report counts in words: one line is "1 line".
TEST_F(PackTool, TellsOneLineAsOne) {
  const fs::path text = directory / "note.txt";
  std::ofstream(text) << "one line\n";
  ASSERT_EQ(run({"--document", text.string(), "-o", "out", "doxview"}), 0) << errors;
  // Only the first line of the report is compared. The count of 9 is the eight characters of the
  // text and its line end.
  EXPECT_EQ(printed.substr(0, printed.find('\n')),
            "document: 1 line, 9 bytes from " + text.string());
}

// One run that must fail. The status is 1 when a file cannot be used and 2 when the command line
// itself is wrong; errors is the whole of standard error, not a part of it.
struct Refusal {
  const char* what;
  std::vector<std::string> args;
  int status;
  std::string errors;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.what; }

// PackTool is already a googletest fixture, so the parameter comes in through the interface class.
// TestWithParam would bring in testing::Test a second time.
class PackToolRefusal : public PackTool, public testing::WithParamInterface<Refusal> {};

TEST_P(PackToolRefusal, WritesNothingAndLeavesTheReaderAsItWas) {
  // Two of the cases name this file. It is written for all of them, so that one listing below
  // holds for every case.
  std::ofstream(directory / "notes.txt") << "just text\n";
  EXPECT_EQ(run(GetParam().args), GetParam().status);
  EXPECT_EQ(errors, GetParam().errors);
  EXPECT_EQ(printed, "");
  // The listing has neither the output nor a temporary file that a failed run might have left.
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"doxview", "notes.txt"}));
  EXPECT_TRUE(fileBytes(reader) == original);
}

// The names are relative to the work directory. "./doxview" is spelled differently from READER and
// must still be known as the same file, so a comparison of the two strings would not do. In the
// last case notes.txt is the value of --document, which leaves no operand for READER.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackToolRefusal,
    testing::Values(
        Refusal{"text file",
                {"-o", "out", "notes.txt"},
                1,
                "doxview-pack: notes.txt is not a doxview reader\n"},
        Refusal{"the packer itself",
                {"-o", "out", PACK_TOOL},
                1,
                "doxview-pack: " + std::string(PACK_TOOL) + " is not a doxview reader\n"},
        Refusal{"reader missing",
                {"-o", "out", "absent"},
                1,
                "doxview-pack: absent: No such file or directory\n"},
        Refusal{"reader a directory",
                {"-o", "out", "."},
                1,
                "doxview-pack: .: is a directory, not a file\n"},
        Refusal{"output in a missing directory",
                {"-o", "no/such/out", "doxview"},
                1,
                "doxview-pack: no/such/out: cannot be written: No such file or directory\n"},
        Refusal{"output is the reader",
                {"-o", "./doxview", "doxview"},
                1,
                "doxview-pack: ./doxview is READER itself, which is never changed: name another "
                "OUT\n"},
        Refusal{"usage",
                {"--document", "notes.txt"},
                2,
                "doxview-pack: READER is missing\n" + std::string(packUsage) + "\n"}));

// A reader damaged on its way to the publisher is refused with what is
// wrong with it: packed, it would not start, or would show its old manual.
TEST_F(PackTool, RefusesAReaderThatWouldNotRunAndWritesNothing) {
  const auto areas = findReaderAreas(original);
  ASSERT_TRUE(areas);
  // From the content back to the first byte of the head tag, and below on past the tail tag, so
  // that the copy taken is an area complete in itself.
  const std::size_t documentHead = areas->document.content - areaContentOffset;
  const std::size_t documentEnd = areas->document.content + areas->document.capacity + areaTagSize;
  // The order of the areas in a real executable is not assumed: the furthest end of the three is
  // looked for.
  std::size_t lastEnd = 0;
  for (const AreaPlace place : {areas->document, areas->chooser, areas->closing})
    lastEnd = std::max(lastEnd, place.content + place.capacity + areaTagSize);
  const Bytes documentArea(original.begin() + documentHead, original.begin() + documentEnd);
  // With the head tag zeroed the area in its old place is no longer found, and the copy at the end
  // is the only one, though outside what the program loads. Without the zeroing both are whole,
  // and there are two.
  const auto appended = [&](bool zeroTheHead) {
    Bytes file = original;
    if (zeroTheHead) std::fill_n(file.begin() + documentHead, areaTagSize, 0);
    file.insert(file.end(), documentArea.begin(), documentArea.end());
    return file;
  };
  const struct {
    const char* what;
    Bytes file;
    std::string fault;
  } cases[] = {
      {"cut 10 bytes after its last area", Bytes(original.begin(), original.begin() + lastEnd + 10),
       "is cut short: "},
      {"its area moved to the end", appended(true),
       "has its document area outside the program it loads"},
      {"a second area at the end", appended(false),
       "has 2 documentImage areas, where the reader reads one"},
  };
  for (const auto& c : cases) {
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the tool reads it. Each case overwrites the one before.
    std::ofstream(directory / "damaged", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()),
               static_cast<std::streamsize>(c.file.size()));
    EXPECT_EQ(run({"--document", fixture("pack/book.txt"), "-o", "out", "damaged"}), 1) << c.what;
    EXPECT_TRUE(errors.starts_with("doxview-pack: damaged " + c.fault)) << c.what << ": " << errors;
    EXPECT_TRUE(errors.ends_with(": nothing written\n")) << c.what << ": " << errors;
    EXPECT_EQ(printed, "") << c.what;
    EXPECT_EQ(entries(directory), (std::vector<std::string>{"damaged", "doxview"})) << c.what;
  }
}

// Every input is read before anything is written, and each refusal is told
// as the build tells it.
TEST_F(PackTool, TellsEveryRefusedInputAsTheBuildDoesAndWritesNothing) {
  const std::string text = fixture("docimage/euro_sign.txt"), art = fixture("picture/too_wide.ans");
  // All three inputs are bad at once. A run that stopped at the first would tell only the
  // document's faults.
  ASSERT_EQ(run({"--document", text, "--chooser-picture", "absent.ans", "--closing-picture", art,
                 "-o", "out", "doxview"}),
            1);
  // The reports follow in the order document, start picture, closing picture, with one closing
  // line for them all. "absent.ans" is looked up here from the test's own directory and by the
  // tool from the work directory; it has to be absent from both for the reports to agree.
  EXPECT_EQ(errors, buildDocumentFile(text, false).report +
                        buildPictureFile("absent.ans", PictureRole::chooser, 0x07).report +
                        buildPictureFile(art, PictureRole::closing, 0x07).report +
                        "doxview-pack: nothing written\n");
  EXPECT_EQ(printed, "");
  EXPECT_EQ(entries(directory), std::vector<std::string>{"doxview"});
  EXPECT_TRUE(fileBytes(reader) == original);
}

// Fitting is the document tool's: a text it fits goes in with its
// warnings, one it refuses without --fit is refused.
TEST_F(PackTool, FitsTheDocumentWhenAsked) {
  const std::string text = fixture("docimage/grep_todo.txt");
  EXPECT_EQ(run({"-o", "out", "--document", text, "doxview"}), 1);
  EXPECT_EQ(errors, buildDocumentFile(text, false).report + "doxview-pack: nothing written\n");
  ASSERT_EQ(run({"--fit", "-o", "out", "--document", text, "doxview"}), 0) << errors;
  const DocumentBuild fitted = buildDocumentFile(text, true);
  // What was fitted is told on standard error although the run succeeds with status 0, so output
  // there does not by itself mean a failure.
  EXPECT_EQ(errors, fitted.report);
  const Bytes packed = fileBytes(directory / "out");
  EXPECT_EQ(areaContent(packed, findReaderAreas(packed)->document), fitted.image);
}

// --fit cuts a picture wider than the screen as the build's DOXVIEW_FIT does.
TEST_F(PackTool, FitsAWidePictureWhenAsked) {
  const std::string art = fixture("picture/too_wide.ans");
  EXPECT_EQ(run({"-o", "out", "--closing-picture", art, "doxview"}), 1);
  ASSERT_EQ(run({"--fit", "-o", "out", "--closing-picture", art, "doxview"}), 0) << errors;
  // The expected picture is built with fitting on, for the same role and starting attribute, so
  // both the bytes and the warning must be those of the build.
  const PictureBuild fitted = buildPictureFile(art, PictureRole::closing, 0x07, {true, {}});
  EXPECT_EQ(errors, fitted.report);
  EXPECT_NE(errors.find("the art is 81 columns wide; it is cut after column 80"),
            std::string::npos);
  const Bytes packed = fileBytes(directory / "out");
  EXPECT_EQ(areaContent(packed, findReaderAreas(packed)->closing), fitted.data);
}

// A Latin-1 text is refused as UTF-8, with a hint naming --encoding, and
// packed as the build packs it when its encoding is named.
TEST_F(PackTool, ReadsTheDocumentInTheEncodingItIsTold) {
  const fs::path text = directory / "latin1.txt";
  // E9, E8 and A9 are é, è and © in Latin-1. Each is followed by a byte that cannot continue a
  // UTF-8 sequence, so the text is not valid UTF-8. One line ends in CR LF and the other in LF,
  // and neither ending may reach the document.
  std::ofstream(text, std::ios::binary) << "Caf\xE9 cr\xE8me\r\n\xA9 2024\n";
  EXPECT_EQ(run({"-o", "out", "--document", text.string(), "doxview"}), 1);
  EXPECT_NE(errors.find("--encoding cp1252, latin1 or cp437"), std::string::npos) << errors;
  ASSERT_EQ(
      run({"--encoding", "latin1", "--fit", "-o", "out", "--document", text.string(), "doxview"}),
      0)
      << errors;
  const DocumentBuild latin1 =
      buildDocumentFile(text.string(), true, documentAreaCapacity, TextEncoding::latin1);
  ASSERT_FALSE(latin1.refused);
  const Bytes packed = fileBytes(directory / "out");
  // In the document é is 82 hex and è is 8A, their places in code page 437. © has no place there,
  // which is why the run needs --fit and the text comes out as "(C)".
  EXPECT_EQ(areaContent(packed, findReaderAreas(packed)->document),
            buildDocumentImage({"Caf\x82 cr\x8Ame", "(C) 2024"}));
}

// Names and options from the command line act on no terminal: each control
// byte shows as its code in the report, the refusal and the usage error.
TEST_F(PackTool, NamesAndOptionsShowHarmlessly) {
  // The bytes would set a terminal's title and turn its text red. Shown, ESC becomes the four
  // characters \x1B and BEL becomes \x07, while the printable characters between them stay as they
  // are.
  const std::string hostile = "\x1b]2;PWNED\a\x1b[31m", shown = "\\x1B]2;PWNED\\x07\\x1B[31m";
  // The file on disk really bears the raw bytes in its name. The tool has to open it by them and
  // change the name only where it prints it.
  fs::copy_file(fixture("pack/book.txt"), directory / ("doc" + hostile + ".txt"));
  ASSERT_EQ(run({"--document", "doc" + hostile + ".txt", "-o", "out" + hostile, "doxview"}), 0)
      << errors;
  EXPECT_NE(printed.find("bytes from doc" + shown + ".txt\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("out" + shown + " written\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;

  EXPECT_EQ(run({"--document", "gone" + hostile, "doxview"}), 1);
  EXPECT_TRUE(errors.starts_with("gone" + shown + ": ")) << errors;
  // The unknown option is echoed in the usage error, another way for an argument to get into the
  // output.
  EXPECT_EQ(run({"--bogus" + hostile, "doxview"}), 2);
  EXPECT_TRUE(errors.starts_with("doxview-pack: unknown option --bogus" + shown + "\n")) << errors;
  EXPECT_EQ(run({"-o", "x", "not-there" + hostile}), 1);
  EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
}

// --check tells all a run tells and ends with its status, but writes no OUT.
TEST_F(PackTool, CheckTellsWhatARunTellsAndWritesNothing) {
  // Gives the fourth case an output name that cannot be replaced, which --check has to find out
  // without trying to write.
  fs::create_directory(directory / "taken");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"accepted", {"--document", fixture("pack/book.txt"), "-o", "out", "doxview"}, 0},
      {"fitted",
       {"--fit", "--document", fixture("docimage/grep_todo.txt"), "-o", "out", "doxview"},
       0},
      {"refused", {"--document", fixture("docimage/grep_todo.txt"), "-o", "out", "doxview"}, 1},
      {"OUT a directory", {"--document", fixture("pack/book.txt"), "-o", "taken", "doxview"}, 1},
      {"no reader", {"--document", fixture("pack/book.txt"), "-o", "out", "nothing"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> checked = c.args;
    checked.insert(checked.begin(), "--check");
    EXPECT_EQ(run(checked), c.status) << c.name;
    const std::string checkedErrors = errors, checkedPrinted = printed;
    // This has to be looked at before the real run below, which does write the output in the
    // accepted cases.
    EXPECT_EQ(entries(directory), (std::vector<std::string>{"doxview", "taken"})) << c.name;
    EXPECT_EQ(run(c.args), c.status) << c.name;
    EXPECT_EQ(checkedErrors, errors) << c.name;
    if (c.status == 0) {
      // The reports may differ only in their last line. The twelve characters of "out written" and
      // its line end are cut off the real run's report and the line of --check is put in their
      // place.
      EXPECT_EQ(checkedPrinted,
                printed.substr(0, printed.size() - std::string("out written\n").size()) +
                    "out not written (--check)\n")
          << c.name;
      // Left in place, the output would be in the listing of the next case and make it fail.
      fs::remove(directory / "out");
    }
  }
}

// --write-text writes the text as the reader shows it, in UTF-8: a fitted
// text as fitted, a kept document as READER holds it; never over a file
// the run reads or writes.
TEST_F(PackTool, WriteTextIsTheTextAsTheReaderShowsIt) {
  const fs::path text = directory / "book.txt";
  // The text mixes what fitting changes with what it keeps: curly quotes become straight ones and
  // the heavy box lines become light ones, while é and the full block stay. The CR LF comes out as
  // a plain line end.
  std::ofstream(text, std::ios::binary) << "\xE2\x80\x9CQuoted\xE2\x80\x9D caf\xC3\xA9\r\n"
                                           "\xE2\x94\x8F\xE2\x94\x81\xE2\x94\x93 \xE2\x96\x88\n";
  // --check holds back only OUT: the text asked for with --write-text is written all the same.
  ASSERT_EQ(
      run({"--fit", "--check", "--document", "book.txt", "--write-text", "shown.txt", "doxview"}),
      0)
      << errors;
  const Bytes shown = fileBytes(directory / "shown.txt");
  EXPECT_EQ(std::string(shown.begin(), shown.end()),
            "\"Quoted\" caf\xC3\xA9\n"
            "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xE2\x96\x88\n");
  EXPECT_NE(printed.find("the text as the reader shows it written to shown.txt\n"),
            std::string::npos);
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"book.txt", "doxview", "shown.txt"}));

  ASSERT_EQ(run({"--fit", "--document", "book.txt", "-o", "packed", "doxview"}), 0) << errors;
  // No document is named this time, so the text must be read back out of the packed reader. It was
  // fitted when it went in, so --fit is not needed again.
  ASSERT_EQ(run({"--check", "--write-text", "kept.txt", "packed"}), 0) << errors;
  EXPECT_TRUE(fileBytes(directory / "kept.txt") == shown) << "the packed reader's own document";

  const Bytes before = fileBytes(text);
  // The target is in turn the document, READER under another spelling, and OUT. OUT does not exist
  // at that moment, so the clash has to be found without a file to look at.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--write-text", "book.txt", "--document", "book.txt", "doxview"},
        std::vector<std::string>{"--write-text", "./doxview", "doxview"},
        std::vector<std::string>{"--write-text", "out", "-o", "out", "doxview"}}) {
    // The clash is treated as a fault of the command line, with status 2 and not 1.
    EXPECT_EQ(run(args), 2) << args[1];
    EXPECT_NE(errors.find("is a file this run reads or writes"), std::string::npos) << errors;
  }
  EXPECT_TRUE(fileBytes(text) == before);
  EXPECT_TRUE(fileBytes(reader) == original);
}

// An executable has no title: --title is ignored there with a warning.
TEST_F(PackTool, TitleIsIgnoredForAnExecutableWithAWarning) {
  ASSERT_EQ(run({"--title", "My Book", "-o", "out", "doxview"}), 0) << errors;
  EXPECT_EQ(errors,
            "doxview-pack: warning: --title is ignored: READER is an executable, and only the web "
            "reader's page has a title\n");
  // The ignored option leaves nothing behind in the file: with no other input the output equals
  // the reader.
  EXPECT_TRUE(fileBytes(directory / "out") == original);
}

// A start picture without the labels gets them written in, unless the
// publisher keeps it as it is.
TEST_F(PackTool, StartPictureGetsItsLabelsUnlessKept) {
  const std::string art = fixture("picture/with_sauce.ans");
  ASSERT_EQ(run({"--chooser-picture", art, "-o", "out", "doxview"}), 0) << errors;
  EXPECT_NE(errors.find(":19:28: warning: columns 28 to 49 read \"\", not \"Create ASCII DoX\": "
                        "the label is written in there"),
            std::string::npos)
      << errors;
  const Bytes mended = buildPictureFile(art, PictureRole::chooser, 0x07).data;
  Bytes packed = fileBytes(directory / "out");
  EXPECT_EQ(areaContent(packed, findReaderAreas(packed)->chooser), mended);

  ASSERT_EQ(run({"--keep-picture", "--chooser-picture", art, "-o", "out", "doxview"}), 0) << errors;
  EXPECT_NE(errors.find("the start screen's selection bar paints these cells"), std::string::npos);
  const Bytes kept = buildPictureFile(art, PictureRole::chooser, 0x07, {}, true).data;
  // Makes sure the two ways differ for this picture. If they were equal, the comparison below
  // would pass even if --keep-picture did nothing.
  EXPECT_NE(kept, mended);
  packed = fileBytes(directory / "out");
  EXPECT_EQ(areaContent(packed, findReaderAreas(packed)->chooser), kept);
}

TEST_F(PackTool, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(run({"--help"}), 0);
  // The usage comes first, as in a usage error, then an empty line and the longer help.
  EXPECT_EQ(printed, std::string(packUsage) + "\n\n" + packHelp);
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(printed, "doxview-pack " DOXVIEW_VERSION "\n");
  EXPECT_EQ(errors, "");
}

// An answer that never reached its reader is no success.
TEST(PackAnswer, AnAnswerThatCannotBeWrittenFails) {
  // /dev/full can be opened but refuses every write for lack of space, and ">&-" starts the tool
  // with no standard output at all. The two give different reasons, and the message must carry the
  // system's own.
  const struct {
    const char *option, *outputTo, *reason;
  } cases[] = {
      {"--help", ">/dev/full", "No space left on device"},
      {"--version", ">/dev/full", "No space left on device"},
      {"--help", ">&-", "Bad file descriptor"},
      {"--version", ">&-", "Bad file descriptor"},
  };
  const ScratchDirectory scratch("pack-answer");
  const fs::path err = scratch.path() / "err";
  for (const auto& c : cases) {
    // A shell is used here, unlike in PackTool, because it does the redirecting. Standard error
    // goes to a file of its own so that the complaint can still be read when standard output is
    // unusable.
    const std::string command =
        std::string("'" PACK_TOOL "' ") + c.option + " " + c.outputTo + " 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit status, so it is taken apart first. A shell
    // that did not end normally counts as -1 and fails the case.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << c.option << " " << c.outputTo;
    const Bytes told = fileBytes(err);
    EXPECT_EQ(std::string(told.begin(), told.end()),
              std::string("doxview-pack: cannot write to standard output: ") + c.reason + "\n")
        << c.option << " " << c.outputTo;
  }
}

}  // namespace
