// The line-input field: one line of text edited in a run of cells of one
// window row, in colours of its own.
#include <cstring>
#include <string>

#include "textwin/textwin.h"

std::int16_t fieldFg = fieldFgAtStart;
std::int16_t fieldBg = fieldBgAtStart;
std::uint8_t lastFieldKey = 0;

namespace {

constexpr int longestText = 80;

// One edit: the working copy, so that the caller's text stays as it was
// until Enter, and the position p in it, which never passes the text's end
// nor the field's last cell.
struct Edit {
  TextWindow* w;
  std::int16_t column, row, width;
  char copy[longestText + 1];
  std::int16_t p = 0;

  std::int16_t length() const { return static_cast<std::int16_t>(std::strlen(copy)); }
  std::int16_t lastCell() const { return static_cast<std::int16_t>(width - 1); }

  void show() { writePadded(w, copy, column, row, width, 0); }
  void placeCursor() { moveCursor(w, static_cast<std::int16_t>(column + p), row); }

  void removeAt(std::int16_t i) { std::memmove(copy + i, copy + i + 1, std::strlen(copy + i)); }

  // A character ends the text right after it; on the last cell each further
  // character replaces the one before.
  void type(char c) {
    copy[p] = c;
    copy[p + 1] = '\0';
    show();
    if (p < lastCell()) ++p;
  }

  void backspace() {
    if (p == 0) {
      consoleBell();
      return;
    }
    removeAt(--p);
    show();
  }

  void del() {
    if (p >= length()) return;
    removeAt(p);
    show();
  }

  void left() {
    if (p == 0)
      consoleBell();
    else
      --p;
  }

  void right() {
    if (p >= length() || p >= lastCell())
      consoleBell();
    else
      ++p;
  }

  void end() { p = length() < width ? length() : lastCell(); }

  void act(KeyCode key) {
    switch (key) {
      case keyBackspace: return backspace();
      case keyHome: p = 0; return;
      case keyLeft: return left();
      case keyRight: return right();
      case keyEnd: return end();
      case keyDel: return del();
      default:
        if (key >= ' ' && key <= '~') type(static_cast<char>(key));
    }
  }
};

// The field's ordinary keys stop at 126 and its extended keys begin at 159,
// so a code above 126 is an extended key.
bool isExitKey(KeyCode key) { return key > '~' && keySetMatch(key - 100, fieldExitKeys) != 0; }

bool endsAtOnce(KeyCode key) { return key == keyEnter || key == keyEsc || isExitKey(key); }

bool isEndKey(KeyCode key) {
  return keySetMatch(static_cast<std::uint8_t>(key), fieldEndKeys) != 0;
}

// What the field is never given: it refuses them before anything is drawn.
bool acceptable(const char* text, std::int16_t width) {
  return width >= 1 && width <= longestText && std::memchr(text, '\0', longestText + 1) != nullptr;
}

}  // namespace

bool editField(TextWindow* w, char* text, std::int16_t column, std::int16_t row, std::int16_t width,
               bool padResult) {
  if (!acceptable(text, width)) return false;
  consoleCursorShape(cursorNormal);
  w->attr = makeAttr(fieldFg, fieldBg);
  // A text the field could not show as it is starts the edit empty, and
  // the caller keeps it empty whatever key ends the edit.
  if (hasNonPrintable(text)) text[0] = '\0';
  Edit edit{w, column, row, width, {}};
  std::strcpy(edit.copy, text);
  edit.show();
  moveCursor(w, column, row);

  // The first key may also be an exit key; the ones after it may not.
  static const std::string firstKeys = std::string(fieldExitKeys) + fieldEditKeys;
  KeyCode key = readFilteredKey(fieldCharKeys, firstKeys.c_str(), false);
  if (!endsAtOnce(key)) {
    for (;;) {
      edit.act(key);
      edit.placeCursor();
      key = readFilteredKey(fieldCharKeys, fieldEditKeys, false);
      if (isEndKey(key)) break;
    }
  }

  if (key == keyEnter) std::strcpy(text, edit.copy);
  if (padResult) padRight(text, width);
  w->attr = makeAttr(w->fg, w->bg);
  lastFieldKey = static_cast<std::uint8_t>(key);
  consoleCursorShape(cursorHidden);
  return key != keyEsc;
}
