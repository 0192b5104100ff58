// The page's reading layout, for a window too small for the grid's
// glyphs to be read.
const doxviewReading = (function () {
  const columns = 80, rows = 25;
  const {labelsIn} = doxviewTouch;

  const panelBackground = 7;
  const isEdge = (text) => /^[\u2580\u2584]+$/.test(text);

  // The reading layout, where the grid would draw its glyphs under 12
  // pixels high: on a screen with a status bar of labels above the
  // document, the document's rows as wrapped lines of text at the page's
  // own size, the status bar as a bar of buttons, a panel over the rows
  // (a dialog, a message) as a box of its own; a picture stays a grid
  // fitted to the width, with its bar of choices as buttons beneath. Only
  // the page's look changes: the reader's state and its screen are the
  // same in either layout.
  class Reading {
    constructor(page) {
      this.page = page;
      this.bar = document.getElementById('bar');
      this.choices = document.getElementById('choices');
      this.box = document.getElementById('box');
      this.root = document.documentElement;
      this.barText = null;
    }

    // Whether the grid's glyphs would be under 12 pixels high, its cells
    // in whole steps of the style sheet's --px; a phone turned changes it.
    // Asked for the window's size, the browser lays out the page first: it
    // is asked only when the window has changed.
    measure() {
      const step = parseFloat(this.root.style.getPropertyValue('--px')) || 1;
      const room = Math.min(innerWidth / columns, (innerHeight / rows - 0.5) / 1.15 * 0.6);
      this.small = Math.floor(room / step) * step / 0.6 < 12;
    }

    update() {
      const page = this.page, small = this.small;
      const status = page.chars.slice(columns, 2 * columns).join('');
      const labelled = (status.match(/\u2502/g) || []).length >= 2, viewer = small && labelled;
      this.root.classList.toggle('reading', viewer);
      if (labelled && !viewer) this.markLabels(status);
      for (let row = 0; row < rows; ++row) {
        const text = page.chars.slice(row * columns, (row + 1) * columns).join('');
        page.screen.children[row].classList.toggle('edge', isEdge(text));
      }
      this.showBar(viewer ? status : null);
      this.showChoices(small && !viewer);
      this.showBox(viewer);
    }

    // On the grid, the status bar's labels marked, which a touch screen
    // shows as places to tap. A cell written afresh loses its mark, and a
    // label's cells are marked again each time.
    markLabels(status) {
      const {attrs} = this.page.rowCells(1);
      for (const label of labelsIn(status, 0, columns))
        if (attrs[label.at] !== attrs[0])
          for (let at = label.at; at < label.end; ++at)
            this.page.cells[columns + at].classList.add('tap');
    }

    // The status bar's parts, each a button for its label's key, or one
    // for each label where a part has several; what has none (the figure)
    // as text.
    showBar(status) {
      if (status === this.barText) return;
      this.barText = status;
      this.bar.textContent = '';
      this.bar.hidden = status === null;
      if (status === null) return;
      const {attrs} = this.page.rowCells(1);
      let from = 0;
      for (const part of status.split('\u2502')) {
        const to = from + part.length;
        const found = labelsIn(status, from, to).filter((label) => attrs[label.at] !== attrs[0]);
        const spans = found.length > 1 ? found : [{at: from, end: to, keys: found}];
        for (const span of spans) {
          const text = status.slice(span.at, span.end).trim();
          if (!text) continue;
          const hasKeys = found.length > 0;
          const element = document.createElement(hasKeys ? 'button' : 'span');
          element.textContent = text;
          if (hasKeys) element.dataset.at = columns + (found.length > 1 ? span.at : found[0].at);
          this.bar.appendChild(element);
        }
        from = to + 1;
      }
    }

    // The row the bar of choices stands on and the row of the other
    // choice beside it (in the unchosen colours), as buttons with the text
    // under the bar.
    showChoices(small) {
      const page = this.page, found = [];
      const run = (row, column, attr) => {
        let end = column;
        while (end < columns && page.attrs[row * columns + end] === attr) ++end;
        return end;
      };
      for (let cell = 0; small && cell < rows * columns && found.length === 0; ++cell) {
        const row = Math.floor(cell / columns), first = cell % columns;
        if (page.attrs[cell] !== 0x1F || run(row, first, 0x1F) < first + 10) continue;
        const end = run(row, first, 0x1F);
        for (const other of [row - 1, row, row + 1]) {
          if (other < 0 || other >= rows) continue;
          const at = other * columns + first;
          if (other !== row && !page.attrs.subarray(at, at + end - first).includes(0x0C)) continue;
          found.push({at, text: page.chars.slice(at, at + end - first).join('').trim()});
        }
      }
      if (found.length < 2) found.length = 0;
      const key = found.map((choice) => choice.at + choice.text).join();
      if (key === this.choicesKey) return;
      this.choicesKey = key;
      this.choices.textContent = '';
      this.choices.hidden = found.length === 0;
      for (const choice of found) {
        const button = document.createElement('button');
        button.textContent = choice.text;
        button.dataset.at = choice.at;
        this.choices.appendChild(button);
      }
    }

    // A panel over the document's rows, copied cell for cell into a box
    // of its own; the panel's cells in the rows beneath are left out.
    showBox(viewer) {
      const page = this.page;
      let top = rows, bottom = -1, left = columns, right = -1;
      if (viewer) {
        for (let at = 3 * columns; at < rows * columns; ++at) {
          if ((page.attrs[at] >> 4 & 7) !== panelBackground) continue;
          const row = Math.floor(at / columns), column = at % columns;
          top = Math.min(top, row);
          bottom = Math.max(bottom, row);
          left = Math.min(left, column);
          right = Math.max(right, column);
        }
      }
      this.box.textContent = '';
      this.box.hidden = bottom < 0;
      if (bottom < 0) return;
      this.box.style.setProperty('--columns', right - left + 1);
      for (let row = top; row <= bottom; ++row) {
        const line = document.createElement('div');
        for (let column = left; column <= right; ++column) {
          const cell = page.cells[row * columns + column];
          const copy = cell.cloneNode(true);
          copy.classList.remove('under');
          copy.dataset.at = row * columns + column;
          line.appendChild(copy);
          cell.classList.add('under');
        }
        this.box.appendChild(line);
      }
    }
  }

  return {Reading};
})();
