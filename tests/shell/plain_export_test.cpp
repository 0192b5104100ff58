#include "shell/plain_export.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_support.h"
#include "support/scripted_run.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> boxDocument = {
    "Chapter 1", "", "\xDA\xC4\xC4\xBF", "\xB3 x\xB3", "\xC0\xC4\xC4\xD9", "  the end  ."};

std::string asFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct ExportRun {
  int status;
  std::string output;
  bool clearedWithCursor = false;  // the failure path's screen: all blank, cursor shown
};

bool clearedWithCursor() {
  for (int row = 1; row <= screenRows; ++row)
    if (rowText(row) != std::string(80, ' ')) return false;
  return consoleState().cursorShape == cursorNormal;
}

// One export in the current directory, with the key its last wait takes.
ExportRun exportNow(const std::vector<std::string>& lines) {
  ScriptedConsole device;
  freshProgram(device);
  useDocument(lines);
  device.keys("k");
  const int status = runScripted(device, exportPlainText);
  return {status, device.output, clearedWithCursor()};
}

void expectFailureScreen(const ExportRun& run) {
  EXPECT_EQ(run.status, 255);
  EXPECT_TRUE(run.clearedWithCursor);
}

class PlainExport : public testing::Test {
 protected:
  ShellScratch directory;
};

// The file holds each line's bytes, box characters too, followed by CR LF.
TEST_F(PlainExport, WritesEveryLineWithCrLf) {
  for (const auto& lines : {boxDocument, numberedLines(758), std::vector<std::string>{""}}) {
    const ExportRun run = exportNow(lines);
    ASSERT_EQ(run.status, -1);
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    EXPECT_EQ(fs::file_size("ASCII.DOX"), size);
    EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(lines));
    EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
  }
}

TEST_F(PlainExport, EmptyDocumentGivesAnEmptyFileAndAllFourMessages) {
  ScriptedConsole device;
  freshProgram(device);
  useDocument({});
  device.keys("k");
  ASSERT_EQ(runScripted(device, exportPlainText), -1);
  EXPECT_EQ(fileBytes("ASCII.DOX"), "");
  EXPECT_EQ(rowText(1, 1, 32), "Creating ASCII DoX... All Done! ");
  EXPECT_EQ(rowText(2, 1, 40), "ASCII.DOX Created in current directory. ");
  EXPECT_EQ(rowText(3), std::string(80, ' '));
  EXPECT_EQ(rowText(4, 1, 30), "[ Press any key to continue ] ");
  for (const auto& [row, length] : {std::pair{1, 31}, {2, 39}, {4, 29}})
    for (int column = 1; column <= length; ++column) EXPECT_EQ(attrAt(column, row), 0x0F);
  EXPECT_TRUE(device.scriptDone());
}

// An extended key gives two bytes; the export's wait takes only the first.
TEST_F(PlainExport, FinalWaitTakesOneByte) {
  ScriptedConsole device;
  freshProgram(device);
  useDocument(boxDocument);
  device.extendedKey(72);
  ASSERT_EQ(runScripted(device, exportPlainText), -1);
  EXPECT_FALSE(device.scriptDone());
  EXPECT_EQ(consoleReadKey(), 72);
}

TEST_F(PlainExport, ReplacesAnExistingFileKeepingItsMode) {
  writeBytes("ASCII.DOX", std::string(5000, 'o'));
  ASSERT_EQ(chmod("ASCII.DOX", 0640), 0);
  ASSERT_EQ(exportNow(boxDocument).status, -1);
  EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(boxDocument));
  EXPECT_EQ(fs::status("ASCII.DOX").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
}

TEST_F(PlainExport, NewFileGetsTheUsualModeLessTheUmask) {
  const mode_t previous = umask(027);
  const ExportRun run = exportNow(boxDocument);
  umask(previous);
  ASSERT_EQ(run.status, -1);
  EXPECT_EQ(fs::status("ASCII.DOX").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PlainExport, SymbolicLinkIsReplacedAndItsTargetUntouched) {
  writeBytes("target.txt", "keep me\n");
  fs::create_symlink("target.txt", "ASCII.DOX");
  ASSERT_EQ(exportNow(boxDocument).status, -1);
  EXPECT_FALSE(fs::is_symlink("ASCII.DOX"));
  EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(boxDocument));
  EXPECT_EQ(fileBytes("target.txt"), "keep me\n");
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"ASCII.DOX", "target.txt"}));
}

TEST_F(PlainExport, DirectoryInTheWayEndsTheProgram) {
  fs::create_directory("ASCII.DOX");
  writeBytes("ASCII.DOX/inside", "x");
  const ExportRun run = exportNow(boxDocument);
  expectFailureScreen(run);
  EXPECT_EQ(run.output, "ERROR: Cannot create ASCII.DOX: Is a directory");
  EXPECT_TRUE(fs::is_directory("ASCII.DOX"));
  EXPECT_EQ(fileBytes("ASCII.DOX/inside"), "x");
  EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
}

// A fifo, a socket or a device under the name is neither opened (a fifo
// would hold the export for ever) nor replaced: the export ends as for a
// directory, and the thing stays as it was.
TEST_F(PlainExport, FifoSocketOrDeviceInTheWayEndsTheProgram) {
  const struct {
    const char* what;
    std::function<int()> make;
    mode_t type;
  } cases[] = {
      {"fifo", [] { return mkfifo("ASCII.DOX", 0600); }, S_IFIFO},
      {"socket",
       [] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strcpy(address.sun_path, "ASCII.DOX");
         const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         close(fd);
         return bound;
       },
       S_IFSOCK},
      // The null device's own numbers, made here only as root.
      {"device",
       [] { return geteuid() == 0 ? mknod("ASCII.DOX", S_IFCHR | 0666, makedev(1, 3)) : 1; },
       S_IFCHR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("ASCII.DOX");
    if (c.make() != 0) {
      ASSERT_NE(geteuid(), 0u) << "cannot make the " << c.what;
      std::printf("a device node needs root to be made: the device case is left out\n");
      continue;
    }
    const ExportRun run = exportNow(boxDocument);
    expectFailureScreen(run);
    EXPECT_EQ(run.output, "ERROR: Cannot create ASCII.DOX: Not a regular file");
    struct stat after;
    ASSERT_EQ(lstat("ASCII.DOX", &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
  }
}

// Runs `work` in a child, so that what it changes of the process (its user,
// its limits, its mounts) stays there; the text it makes comes back through
// a pipe. Empty when the child failed.
template <typename Work>
std::optional<std::string> reportFromChild(Work work) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string report = work();
    _exit(write(channel[1], report.data(), report.size()) < 0 ? 2 : 0);
  }
  close(channel[1]);
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return report;
}

// Runs the export in a child, which first does `prepare`.
template <typename Prepare>
ExportRun exportInChild(const std::vector<std::string>& lines, Prepare prepare) {
  const std::optional<std::string> result = reportFromChild([&] {
    prepare();
    const ExportRun run = exportNow(lines);
    return std::to_string(run.status) + " " + (run.clearedWithCursor ? "1" : "0") + "\n" +
           run.output;
  });
  if (!result || result->find('\n') == std::string::npos)
    return {-2, "the child failed: " + result.value_or("")};
  const std::string& report = *result;
  const std::size_t newline = report.find('\n');
  return {std::stoi(report.substr(0, newline)), report.substr(newline + 1),
          report[newline - 1] == '1'};
}

// A file size limit cuts the writing short: the old file stays as it was,
// under every name it has, the new one is gone, and the user is told
// instead of "All Done!". The limit's signal keeps the disposition a
// program starts with.
TEST_F(PlainExport, WriteCutShortKeepsTheOldFile) {
  const std::string old = "the old text\r\n";
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked under another name" : "its only name");
    writeBytes("ASCII.DOX", old);
    std::vector<std::string> names = {"ASCII.DOX"};
    if (linked) {
      ASSERT_EQ(link("ASCII.DOX", "other.txt"), 0);
      names.push_back("other.txt");
    }
    const ExportRun run = exportInChild(numberedLines(500), [] {
      signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    expectFailureScreen(run);
    EXPECT_EQ(run.output, "ERROR: Cannot write ASCII.DOX: File too large");
    EXPECT_EQ(fileBytes("ASCII.DOX"), old);
    for (const std::string& name : names) EXPECT_EQ(fileBytes(name), old) << name;
    EXPECT_EQ(directory.names(), names);
    fs::remove("other.txt");
  }
}

// Runs as an unprivileged user, for what the system lets root do anyway.
void dropPrivileges() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
}

// What the user may not write is refused and left untouched, whoever runs
// the test: as root the export mostly runs as an unprivileged user, but a
// file without a write bit is refused to root too. The new text needs a
// file of its own beside the old one, so in a directory the user may not
// write even a writable ASCII.DOX is refused.
TEST_F(PlainExport, WhatTheUserMayNotWriteIsRefused) {
  const struct {
    const char* old;
    mode_t fileMode, directoryMode;
    bool unprivileged;
  } cases[] = {{"read only\r\n", 0444, 0777, true},
               {"read only, even to root\r\n", 0444, 0777, false},
               {"writable\r\n", 0666, 0555, true}};
  for (const auto& c : cases) {
    writeBytes("ASCII.DOX", c.old);
    ASSERT_EQ(chmod("ASCII.DOX", c.fileMode), 0);
    ASSERT_EQ(chmod(directory.path().c_str(), c.directoryMode), 0);
    const ExportRun run = exportInChild(
        boxDocument, c.unprivileged ? dropPrivileges : [] {});
    expectFailureScreen(run);
    EXPECT_EQ(run.output, "ERROR: Cannot create ASCII.DOX: Permission denied") << c.old;
    EXPECT_EQ(fileBytes("ASCII.DOX"), c.old);
    EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
    ASSERT_EQ(chmod(directory.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod("ASCII.DOX", 0666), 0);
  }
}

// Once the file has its name the export is done: a directory the user may
// write but not read cannot be opened to sync it, which loses nothing.
TEST_F(PlainExport, ADirectoryTheUserMayNotReadTakesTheFile) {
  ASSERT_EQ(chmod(directory.path().c_str(), 0333), 0);
  const ExportRun run = exportInChild(boxDocument, dropPrivileges);
  ASSERT_EQ(chmod(directory.path().c_str(), 0777), 0);
  EXPECT_EQ(run.status, -1) << run.output;
  EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(boxDocument));
  EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
}

struct stat statusOf(const char* name) {
  struct stat status {};
  stat(name, &status);
  return status;
}

// A new file under the old name would drop the old one's other names, or
// its owner: the old file takes the new text itself, whether longer or
// shorter than its own, and no other file is left.
TEST_F(PlainExport, AFileWithOtherNamesIsRewrittenInPlace) {
  for (const std::string& old : {std::string(5000, 'o'), std::string("short\r\n")}) {
    writeBytes("ASCII.DOX", old);
    ASSERT_EQ(chmod("ASCII.DOX", 0640), 0);
    ASSERT_EQ(link("ASCII.DOX", "other.txt"), 0);
    const struct stat before = statusOf("ASCII.DOX");
    ASSERT_EQ(exportNow(boxDocument).status, -1);
    const struct stat after = statusOf("ASCII.DOX");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(boxDocument));
    EXPECT_EQ(fileBytes("other.txt"), asFile(boxDocument));
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"ASCII.DOX", "other.txt"}));
    fs::remove("other.txt");
    fs::remove("ASCII.DOX");
  }
}

// In a file system of its own, in a mount namespace of this process's own,
// with room for the new text's fresh file but not for the blocks a longer
// rewrite in place adds to the old file: the export over `old`, linked
// under a second name. Reports the status, the output, whether the old
// text is whole under both names, and the names left; or why it could not.
std::string exportWithoutRoom(const std::vector<std::string>& lines, const std::string& old) {
  const std::string here = fs::current_path().string();
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return "skip: no mount namespace of its own";
  if (mount("tmpfs", here.c_str(), "tmpfs", 0, "size=256k") != 0 || chdir(here.c_str()) != 0)
    return "skip: no small file system";
  writeBytes("ASCII.DOX", old);
  if (link("ASCII.DOX", "other.txt") != 0) return "no link";
  struct statvfs room {};
  if (statvfs(".", &room) != 0) return "no statvfs";
  const std::size_t free = room.f_bavail * room.f_frsize, fresh = asFile(lines).size();
  writeBytes("filler", std::string(free - fresh - 8192, 'f'));
  const ExportRun run = exportNow(lines);
  const bool whole = fileBytes("ASCII.DOX") == old && fileBytes("other.txt") == old;
  std::string report =
      std::to_string(run.status) + "\n" + run.output + "\n" + (whole ? "whole" : "changed") + "\n";
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) report += name + " ";
  return report;
}

// A disk too full for the longer new text refuses the rewrite in place
// before the old file's first byte changes.
TEST_F(PlainExport, NoRoomForARewriteInPlaceKeepsTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "a file system of the test's own needs root";
  const std::vector<std::string> lines(500, std::string(78, 'x'));
  const std::optional<std::string> result =
      reportFromChild([&] { return exportWithoutRoom(lines, std::string(4096, 'o')); });
  ASSERT_TRUE(result) << "the child failed";
  const std::string& report = *result;
  if (report.starts_with("skip: ")) GTEST_SKIP() << report.substr(6);
  EXPECT_EQ(report,
            "255\nERROR: Cannot write ASCII.DOX: No space left on device\nwhole\n"
            "ASCII.DOX filler other.txt ")
      << report;
}

TEST_F(PlainExport, AFileOfAnotherOwnerKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file that another user may write";
  writeBytes("ASCII.DOX", "root's\r\n");
  ASSERT_EQ(chmod("ASCII.DOX", 0666), 0);
  ASSERT_EQ(chmod(directory.path().c_str(), 0777), 0);
  const struct stat before = statusOf("ASCII.DOX");
  const ExportRun run = exportInChild(boxDocument, dropPrivileges);
  EXPECT_EQ(run.status, -1) << run.output;
  const struct stat after = statusOf("ASCII.DOX");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  EXPECT_EQ(fileBytes("ASCII.DOX"), asFile(boxDocument));
  EXPECT_EQ(directory.names(), std::vector<std::string>{"ASCII.DOX"});
}

}  // namespace
