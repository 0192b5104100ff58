#include "console/terminal/input_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "console/terminal/signals.h"

namespace {

std::uint64_t monotonicUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

// How long a look that found the terminal quiet stands for the looks that
// must not wait after it.
constexpr std::uint64_t quietLookUs = 1000;

// The same terminal as `fd`, opened by its name for reading alone: a new
// description, whose flags no other process shares.
int openOwn(int fd) {
  const char* name = ttyname(fd);
  if (name == nullptr) return -1;
  const int own = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  struct stat theirs {
  }, ours{};
  if (own >= 0 && fstat(fd, &theirs) == 0 && fstat(own, &ours) == 0 &&
      theirs.st_rdev == ours.st_rdev && S_ISCHR(ours.st_mode))
    return own;
  if (own >= 0) close(own);
  return -1;
}

}  // namespace

std::uint64_t monotonicMs() { return monotonicUs() / 1000; }

InputReader::InputReader(int fd, DecoderSettings settings)
    : own_(openOwn(fd)), fd_(own_ >= 0 ? own_ : fd), settings_(settings) {
  wakeReadsOn(own_);
}

InputReader::~InputReader() {
  wakeReadsOn(-1);
  if (own_ >= 0) close(own_);
}

void InputReader::pump(int timeoutMs) {
  if (hungUp_) return;
  const bool look = timeoutMs == 0;  // the caller will not wait
  // An unfinished sequence is settled when the escape delay has passed.
  if (!pending_.empty()) {
    const std::uint64_t idle = monotonicMs() - lastByteMs_;
    const int left =
        idle >= settings_.escapeDelayMs ? 0 : static_cast<int>(settings_.escapeDelayMs - idle);
    timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
  }
  // The program looks several times between two keys without waiting; a
  // look right after one that found nothing would find nothing either, and a
  // key that comes meanwhile is read by the next wait.
  if (look && monotonicUs() - quietSinceUs_ < quietLookUs) {
    decodePending();
    return;
  }
  // A wait without end, with nothing unfinished, is the wait for the next
  // key: a read alone, which a signal ends as the poll would.
  if (timeoutMs < 0 && pending_.empty() && own_ >= 0) {
    readAvailable();
    decodePending();
    return;
  }
  pollfd waits[2] = {{fd_, POLLIN, 0}, {signalWakeDescriptor(), POLLIN, 0}};
  const int ready = poll(waits, 2, timeoutMs);
  quietSinceUs_ = ready == 0 && look ? monotonicUs() : 0;
  if (ready > 0 && (waits[0].revents & POLLIN)) {
    readAvailable();
  } else if (ready > 0 && (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    hungUp_ = true;
  }
  decodePending();
}

void InputReader::readAvailable() {
  char bytes[4096];
  const ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count > 0) {
    pending_.append(bytes, static_cast<std::size_t>(count));
    lastByteMs_ = monotonicMs();
    // A read that left room took all there was: as good as a quiet look.
    if (static_cast<std::size_t>(count) < sizeof bytes) quietSinceUs_ = monotonicUs();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    hungUp_ = true;
  }
}

void InputReader::decodePending() {
  if (pending_.empty()) return;
  const std::uint64_t idle = monotonicMs() - lastByteMs_;
  const Decoded decoded = decodeAll(
      pending_, static_cast<unsigned>(std::min<std::uint64_t>(idle, 1u << 30)), settings_);
  pending_.erase(0, decoded.consumed);
  for (char byte : decoded.keys) keys_.push_back(static_cast<std::uint8_t>(byte));
  for (const MouseReport& report : decoded.mouse) {
    const int rows = mouse_.absorb(report);
    if (counting_) motion_ += rows;
  }
}

int InputReader::takeKey() {
  const int byte = keys_.front();
  keys_.pop_front();
  return byte;
}

void InputReader::countMotion(bool on) {
  counting_ = on;
  motion_ = 0;
}

int InputReader::takeMotion() {
  const int rows = motion_;
  motion_ = 0;
  return rows;
}
