// What doxview-pack does with OUT: only a regular file or a symbolic link
// is replaced, always by a new file with READER's mode, and a signal to stop
// during the write leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PackOutput : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(DOXVIEW_READER, scratch.path() / "doxview");
    fs::permissions(scratch.path() / "doxview", fs::perms(0751));
  }

  // Starts the packer in the scratch directory on `out`, its output to
  // files outside it; gives its process.
  pid_t start(const std::string& out) {
    const pid_t child = fork();
    if (child == 0) {
      chdir(scratch.path().c_str());
      freopen((logs.path() / "out").c_str(), "w", stdout);
      freopen((logs.path() / "err").c_str(), "w", stderr);
      execl(PACK_TOOL, PACK_TOOL, "-o", out.c_str(), "doxview", static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }

  int run(const std::string& out) {
    int status = 0;
    waitpid(start(out), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  ScratchDirectory scratch{"pack-output"}, logs{"pack-output-logs"};
};

TEST_F(PackOutput, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
  const fs::path out = scratch.path() / "out";
  const struct {
    const char* what;
    std::function<int()> make;
    mode_t type;
    const char* reason;
  } cases[] = {
      {"fifo", [&] { return mkfifo(out.c_str(), 0600); }, S_IFIFO, "Not a regular file"},
      {"socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strcpy(address.sun_path, out.c_str());
         const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         close(fd);
         return bound;
       },
       S_IFSOCK, "Not a regular file"},
      {"directory", [&] { return mkdir(out.c_str(), 0700); }, S_IFDIR, "Is a directory"},
      // The full device's numbers, as a publisher's -o /dev/full would name it.
      {"device",
       [&] { return geteuid() == 0 ? mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 7)) : 1; },
       S_IFCHR, "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    if (c.make() != 0) {
      ASSERT_NE(geteuid(), 0u) << "cannot make the " << c.what;
      std::printf("a device node needs root to be made: the device case is left out\n");
      continue;
    }
    EXPECT_EQ(run("out"), 1);
    EXPECT_EQ(contentOf(logs.path() / "err"),
              std::string("doxview-pack: out: cannot be written: ") + c.reason + "\n");
    EXPECT_EQ(contentOf(logs.path() / "out"), "");
    struct stat after;
    ASSERT_EQ(lstat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    EXPECT_EQ(names(), (std::vector<std::string>{"doxview", "out"}));
  }
}

// A second name of the old OUT keeps the old content; OUT is a new file
// with READER's mode. A symbolic link is replaced as a name.
TEST_F(PackOutput, OutIsAlwaysANewFile) {
  const fs::path out = scratch.path() / "out";
  std::ofstream(out) << "old";
  fs::permissions(out, fs::perms(0644));
  fs::create_hard_link(out, scratch.path() / "other-name");
  std::ofstream(scratch.path() / "target") << "target";
  fs::create_symlink("target", scratch.path() / "link");
  ASSERT_EQ(run("out"), 0) << contentOf(logs.path() / "err");
  ASSERT_EQ(run("link"), 0) << contentOf(logs.path() / "err");

  EXPECT_EQ(contentOf(scratch.path() / "other-name"), "old");
  EXPECT_EQ(contentOf(scratch.path() / "target"), "target");
  const std::string reader = contentOf(scratch.path() / "doxview");
  for (const char* name : {"out", "link"}) {
    struct stat made;
    ASSERT_EQ(lstat((scratch.path() / name).c_str(), &made), 0);
    EXPECT_TRUE(S_ISREG(made.st_mode)) << name;
    EXPECT_EQ(made.st_mode & 07777, 0751u) << name;
    EXPECT_EQ(made.st_nlink, 1u) << name;
    EXPECT_TRUE(contentOf(scratch.path() / name) == reader) << name;
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"doxview", "link", "other-name", "out", "target"}));
}

// The signal goes the moment the temporary file appears, so that it comes
// while OUT is written; whenever it comes, the packer ends by it and leaves
// no temporary file, and OUT is either the whole reader or not there.
TEST_F(PackOutput, SignalDuringTheWriteLeavesNoTemporaryFile) {
  const std::string reader = contentOf(scratch.path() / "doxview");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      SCOPED_TRACE(std::string(strsignal(signal)) + ", attempt " + std::to_string(attempt));
      fs::remove(scratch.path() / "out");
      const int watch = inotify_init1(IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      ASSERT_GE(inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE), 0);
      const pid_t packer = start("out");
      alignas(inotify_event) char event[sizeof(inotify_event) + 256];
      ASSERT_GT(read(watch, event, sizeof event), 0);
      kill(packer, signal);
      close(watch);
      int status = 0;
      waitpid(packer, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), signal);
      const std::vector<std::string> left = names();
      if (left.size() == 2) {
        EXPECT_TRUE(contentOf(scratch.path() / "out") == reader);
      }
      EXPECT_TRUE(left == std::vector<std::string>{"doxview"} ||
                  left == (std::vector<std::string>{"doxview", "out"}))
          << testing::PrintToString(left);
    }
  }
}

}  // namespace
