// Both tools given a path that names no ordinary file of a sane size: one
// line with the path and the reason, a failed exit, nothing written, and
// no wait on a fifo that nobody writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_directory.h"
#include "toolbox/tool_files.h"

namespace {

namespace fs = std::filesystem;

struct Tool {
  const char* name;
  std::string command;  // with the input and output paths appended
};

class ToolInput : public testing::TestWithParam<Tool> {
 protected:
  // The exit status of the tool on `input`; its standard error in `errors`.
  int run(const std::string& input) {
    const fs::path errorsPath = directory / "errors.txt";
    // The timeout turns a hang into a failure instead of a stuck test run.
    const std::string command = "timeout 20 " + GetParam().command + " '" + input + "' '" +
                                (directory / "out.cpp").string() + "'" + arguments() + " 2>'" +
                                errorsPath.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(errorsPath);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errorsPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string arguments() const {
    return std::string(GetParam().name) == "picture" ? " someScreen" : "";
  }
  void expectRefused(const std::string& input, const std::string& reason) {
    EXPECT_EQ(run(input), 1);
    EXPECT_EQ(errors, input + ": " + reason + "\n");
    EXPECT_FALSE(fs::exists(directory / "out.cpp"));
  }

  ScratchDirectory scratch{"input"};
  const fs::path& directory = scratch.path();
  std::string errors;
};

TEST_P(ToolInput, ADirectory) { expectRefused(directory.string(), "is a directory, not a file"); }

TEST_P(ToolInput, AFifoWithoutAWriter) {
  const std::string fifo = (directory / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  expectRefused(fifo, "is not a regular file");
}

TEST_P(ToolInput, ADevice) { expectRefused("/dev/zero", "is not a regular file"); }

TEST_P(ToolInput, AFileOverTheSizeATextOrPictureCanHave) {
  const fs::path big = directory / "big";
  std::ofstream(big).close();
  fs::resize_file(big, maxInputSize + 1);  // sparse: no disk is filled
  expectRefused(big.string(), "is 16777217 bytes, more than the 16 MiB a tool reads");
}

TEST_P(ToolInput, APathThatDoesNotExist) {
  expectRefused((directory / "missing").string(), "No such file or directory");
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolInput,
                         testing::Values(Tool{"docimage", DOCIMAGE_TOOL},
                                         Tool{"picture", PICTURE_TOOL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
