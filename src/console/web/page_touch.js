// The page's touch: the keys a tap on the screen stands for, read off
// what the cells show, a flick that goes on after the finger has left,
// and the text input an on-screen keyboard types into. The page's
// script is this, the reading layout (page_reading.js) and the page
// (page.js), one after the other.
'use strict';
const doxviewTouch = (function () {
  const columns = 80, rows = 25;

  // The keys a screen's labels name, as the browser names them, with Ctrl.
  const labels = [
    ['ESC', 'Escape'], ['F1', 'F1'], ['F2', 'F2'], ['PgUp', 'PageUp'], ['PgDn', 'PageDown'],
    ['Home', 'Home'], ['End', 'End'], ['\u2191', 'ArrowUp'], ['\u2193', 'ArrowDown'],
    ['Space bar', ' '], ['[^X]', 'x', true],
  ];
  const isWordCharacter = (ch) => /[A-Za-z0-9]/.test(ch || '');

  // The places of a label in a part of a row, as a word of its own.
  function labelsIn(text, from, to) {
    const found = [];
    for (const [label, key, ctrl] of labels) {
      for (let at = text.indexOf(label, from); at >= 0 && at + label.length <= to;
           at = text.indexOf(label, at + 1)) {
        if (!isWordCharacter(text[at - 1]) && !isWordCharacter(text[at + label.length]))
          found.push({at, end: at + label.length, keys: [[key, !!ctrl]]});
      }
    }
    return found;
  }

  // The keys a tap on a cell stands for. A bar of choices: the highlighted
  // row is chosen by Enter, the row beside it by a move and Enter. A
  // question's answers: the one shown in capitals by Enter, the other by a
  // key that turns the answer first (the blanks between them go with the
  // second). A label, in colours other than its
  // row's own (which a mention of a key in the text has): its key, also
  // for a tap beside it between the same two lines when it is the only one
  // there. A screen that waits for any key takes a tap elsewhere as Enter,
  // which no other screen acts on.
  function tappedKeys(page, row, column) {
    const {text, attrs} = page.rowCells(row);
    const line = text.join('');
    const bar = 0x1F, unchosen = 0x0C;
    const barShown = page.attrs.includes(bar) && page.attrs.includes(unchosen);
    if (barShown && attrs[column] === bar) return [['Enter']];
    if (barShown && attrs[column] === unchosen)
      for (const other of [row - 1, row + 1])
        if (other >= 0 && other < rows && page.attrs[other * columns + column] === bar)
          return [['ArrowDown'], ['Enter']];
    // A question shows its two answers side by side, the chosen one in
    // capitals: "yes  NO" or "YES  no".
    const question = /\b(?:(YES)  no|yes  (NO))\b/.exec(line);
    if (question && column >= question.index && column < question.index + 7) {
      const onYes = column < question.index + 3;
      return onYes === (question[1] !== undefined) ? [['Enter']] : [[' '], ['Enter']];
    }
    let from = column, to = column;
    while (from > 0 && text[from - 1] !== '\u2502') --from;
    while (to < columns && text[to] !== '\u2502') ++to;
    const found = labelsIn(line, from, to).filter((label) => attrs[label.at] !== attrs[0]);
    const hit = found.find((label) => column >= label.at && column < label.end);
    if (hit) return hit.keys;
    if (found.length === 1) return found[0].keys;
    return anyKey(page);
  }

  function anyKey(page) {
    const barShown = page.attrs.includes(0x1F) && page.attrs.includes(0x0C);
    return page.cursor >= 0 || barShown ? [] : [['Enter']];
  }

  // A flick's speed from the finger's last moves, and the travel it goes
  // on with after the finger has left, slowing each frame until it stops.
  class Fling {
    constructor() {
      this.samples = [];
      this.frame = null;
    }

    track(y) {
      const now = performance.now();
      this.samples.push({time: now, y});
      while (this.samples.length > 2 && now - this.samples[0].time > 100) this.samples.shift();
    }

    start(travel) {
      const first = this.samples[0], last = this.samples[this.samples.length - 1];
      this.samples = [];
      // A finger that rested before it left has no speed to go on with.
      if (!first || last.time - first.time <= 0 || performance.now() - last.time > 50) return;
      let speed = (last.y - first.y) / Math.max(16, last.time - first.time);  // px/ms
      let before = performance.now();
      const frame = (now) => {
        const elapsed = Math.max(0, now - before);
        before = now;
        travel(speed * elapsed);
        speed *= Math.pow(0.997, elapsed);
        this.frame = Math.abs(speed) > 0.05 ? requestAnimationFrame(frame) : null;
      };
      if (Math.abs(speed) > 0.3) this.frame = requestAnimationFrame(frame);
    }

    stop() {
      if (this.frame) cancelAnimationFrame(this.frame);
      this.frame = null;
      this.samples = [];
    }
  }

  // The text input an on-screen keyboard types into, over the cursor while
  // the reader waits for typed text after a tap. What is typed reaches the
  // reader as keys; the input keeps one blank, so that a keyboard's delete
  // always has something to delete.
  class Typing {
    constructor(input, page) {
      this.input = input;
      this.page = page;
      input.value = ' ';
      input.addEventListener('input', () => this.typed());
    }

    open() {
      this.input.focus({preventScroll: true});
    }

    follow(cell) {
      if (!cell) {
        if (document.activeElement === this.input) this.input.blur();
        return;
      }
      if (!this.page.usedTouch) return;
      const box = cell.getBoundingClientRect();
      this.input.style.left = box.left + 'px';
      this.input.style.top = box.top + 'px';
      if (document.activeElement !== this.input) this.open();
    }

    typed() {
      const value = this.input.value;
      if (value === '') {
        this.page.press('Backspace');
      } else {
        for (const ch of value.slice(1)) this.page.press(ch);
      }
      this.input.value = ' ';
      this.input.setSelectionRange(1, 1);
    }
  }

  return {labelsIn, tappedKeys, anyKey, Fling, Typing};
})();
