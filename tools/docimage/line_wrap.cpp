#include "docimage/line_wrap.h"

namespace {

class Wrapper {
 public:
  Wrapper(std::size_t width, std::size_t indent)
      : width_(width), lead_(indent < width ? indent : 0, ' ') {}

  // A run of non-blanks and the blanks before it, which stay within a row.
  void add(std::string_view blanks, std::string_view run) {
    if (row_.size() > rowStart_) {
      if (row_.size() + blanks.size() + run.size() <= width_) {
        row_.append(blanks).append(run);
        return;
      }
      next();
    }
    // The row holds its indentation alone: a run that would fit without it
    // goes without it, and so does any run when the blanks fill the row.
    if (row_.size() + run.size() > width_ && (run.size() <= width_ || row_.size() == width_)) {
      row_.clear();
      rowStart_ = 0;
    }
    if (run.size() > width_) result_.splitRuns.emplace_back(run);
    while (row_.size() + run.size() > width_) {
      const std::size_t room = width_ - row_.size();
      row_.append(run.substr(0, room));
      run.remove_prefix(room);
      next();
    }
    row_.append(run);
  }

  // The first row keeps the line's own leading blanks.
  void begin(std::string_view blanks) {
    row_.assign(blanks.substr(0, width_));
    rowStart_ = row_.size();
  }

  WrappedLine finish() {
    if (row_.size() > rowStart_)
      result_.lines.push_back(std::move(row_));
    else if (result_.lines.empty())
      result_.lines.emplace_back();  // blanks alone

    return std::move(result_);
  }

 private:
  void next() {
    result_.lines.push_back(std::move(row_));
    row_ = lead_;
    rowStart_ = row_.size();
  }

  const std::size_t width_;
  const std::string lead_;
  std::string row_;
  std::size_t rowStart_ = 0;  // where the row's text begins, after its indentation
  WrappedLine result_;
};

}  // namespace

WrappedLine wrapLine(const std::string& line, std::size_t width) {
  if (line.size() <= width) return {{line}, {}};
  const std::string_view text = line;
  std::size_t at = std::min(text.find_first_not_of(' '), text.size());
  Wrapper wrapper(width, at);
  wrapper.begin(text.substr(0, at));
  std::string_view blanks;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    wrapper.add(blanks, text.substr(at, end - at));
    const std::size_t next = std::min(text.find_first_not_of(' ', end), text.size());
    blanks = text.substr(end, next - end);
    at = next;
  }
  return wrapper.finish();
}
