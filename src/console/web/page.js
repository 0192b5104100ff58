// The page around the reader: the grid of cells, the events the reader
// takes, the areas handed to the program before it starts, and the start
// again once it has ended.
'use strict';
(function () {
  const columns = 80, rows = 25;
  const areaType = 'application/x-doxview-area';
  const endedText = 'The reader has ended. Press a key or tap to start it again.';
  const damagedText = 'The document in this reader is damaged!';

  // The bytes of base64 text, or null when the text is not base64.
  function decodeBase64(text) {
    let raw;
    try {
      raw = atob(text.trim());
    } catch (error) {
      return null;
    }
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function number32(bytes, at) {
    return (bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24) >>> 0;
  }

  function indexOfBytes(heap, needle) {
    for (let at = heap.indexOf(needle[0]); at >= 0; at = heap.indexOf(needle[0], at + 1)) {
      let i = 1;
      while (i < needle.length && heap[at + i] === needle[i]) ++i;
      if (i === needle.length) return at;
    }
    return -1;
  }

  // Each area the page carries is the area as the program holds it without
  // its zeros: head tag (16 bytes), capacity, length (4 each), the bytes it
  // holds, tail tag. It goes into the program's area with the same head tag,
  // as the packer puts content into an executable's area.
  const held = (area) => area.subarray(24, area.length - 16);

  // An area damaged on the way (cut short, a length past its capacity)
  // never reaches the program, which would read past what it holds.
  function fillArea(heap, area) {
    if (area.length < 40 || number32(area, 20) > number32(area, 16)) throw new Error(damagedText);
    const at = indexOfBytes(heap, area.subarray(0, 16));
    if (at < 0) throw new Error('an area of the page has no place in the program');
    const capacity = number32(heap, at + 16), content = held(area);
    if (capacity !== number32(area, 16) || content.length > capacity)
      throw new Error('an area of the page does not fit the program');
    heap.set(area.subarray(16, 24 + content.length), at + 16);
    heap.fill(0, at + 24 + content.length, at + 24 + capacity);
  }

  // Null when an area is not base64.
  function pageAreas() {
    const areas = {};
    for (const element of document.querySelectorAll('script[type="' + areaType + '"]')) {
      areas[element.id] = decodeBase64(element.textContent);
      if (!areas[element.id]) return null;
    }
    return areas;
  }

  // The document image an area holds: as it is up to 65,536 bytes, above
  // that a zlib stream, its line table left out (the printout needs none).
  async function documentIn(area) {
    if (number32(area, 20) <= 65536) return held(area);
    return (await inflated(held(area))) || new Uint8Array(0);
  }

  // Every line of the document, each ended by a line end, as F2 prints it:
  // the image is a 32-bit offset of its line table, a 16-bit line count,
  // then the lines, each ended by a NUL, from byte 6 up to the table. An
  // image that is not of this form gives none.
  function documentText(image, glyphs) {
    if (image.length < 6) return '';
    const table = number32(image, 0), count = image[4] | image[5] << 8;
    if (table < 6 || table > image.length) return '';
    let text = '';
    for (let at = 6, line = 0; at < table && line < count; ++at) {
      if (image[at] !== 0) {
        text += glyphs[image[at]];
      } else {
        text += '\n';
        ++line;
      }
    }
    return text;
  }

  // The places of a longest run of values rising through `order`, not
  // necessarily next to each other: the rows that can stay where they are.
  function longestRising(order) {
    const length = [], before = [];
    let end = -1;
    order.forEach((value, at) => {
      length[at] = 1;
      before[at] = -1;
      for (let i = 0; i < at; ++i)
        if (order[i] < value && length[i] + 1 > length[at]) {
          length[at] = length[i] + 1;
          before[at] = i;
        }
      if (end < 0 || length[at] > length[end]) end = at;
    });
    const places = new Set();
    for (let at = end; at >= 0; at = before[at]) places.add(at);
    return places;
  }

  // The bytes a zlib stream gives, or null when it is damaged. The stream
  // ends itself, but the browser takes the zeros after it for damage: they
  // are left out, and as many as four given back in turn, for the zeros
  // the stream's own check may end in.
  async function inflated(stream) {
    // Bytes without zlib's header (a document damaged on the way) are no
    // stream: the browser is not asked, as one reports its failure as an
    // error of the page's even when the page handles it.
    if (stream.length < 2 || (stream[0] & 15) !== 8 || (stream[0] << 8 | stream[1]) % 31 !== 0)
      return null;
    let end = stream.length;
    while (end > 0 && stream[end - 1] === 0) --end;
    for (let zeros = 0; zeros <= 4 && end + zeros <= stream.length; ++zeros) {
      const whole = await inflatedWhole(stream.subarray(0, end + zeros));
      if (whole) return whole;
    }
    return null;
  }

  async function inflatedWhole(stream) {
    try {
      const reply = new Response(new Blob([stream]).stream()
                                     .pipeThrough(new DecompressionStream('deflate')));
      return new Uint8Array(await reply.arrayBuffer());
    } catch (error) {
      return null;
    }
  }

  const {tappedKeys, anyKey, Fling, Typing} = doxviewTouch;
  const {Reading} = doxviewReading;

  class Page {
    constructor() {
      this.screen = document.getElementById('screen');
      this.notice = document.getElementById('notice');
      this.printout = document.getElementById('printout');
      this.areas = pageAreas();
      // The program's WebAssembly, a zlib stream the browser inflates.
      this.wasm = inflatedWhole(decodeBase64(document.getElementById('program').textContent));
      // The program compiles while the grid is made; it starts only after.
      this.run();
      // The grid in one piece of markup, which the browser takes in far
      // faster than two thousand elements made one by one.
      const line = '<div>' + '<span class="f7 b0"> </span>'.repeat(columns) + '</div>';
      this.screen.innerHTML = line.repeat(rows);
      this.cells = Array.from(this.screen.querySelectorAll('span'));
      // The same rows as text, one element a row, over the cells and
      // unseen but for a selection: what screen readers read and a copy
      // takes.
      this.text = document.getElementById('text');
      this.text.innerHTML = ('<div>' + ' '.repeat(columns) + '</div>').repeat(rows);
      this.chars = new Array(columns * rows).fill(' ');
      this.fresh = new Uint8Array(columns * rows);
      this.said = document.getElementById('said');
      this.attrs = new Uint8Array(columns * rows).fill(7);
      this.fling = new Fling();
      this.root = document.documentElement;
      this.fitDevicePixels();
      this.blinker = null;
      this.stillness = matchMedia('(prefers-reduced-motion: reduce)');
      this.stillness.addEventListener('change', () => this.blink());
      this.looks = [];
      for (let attr = 0; attr < 256; ++attr)
        this.looks.push('f' + (attr & 15) + ' b' + (attr >> 4 & 7) + (attr & 128 ? ' k' : ''));
      this.shows = [];  // when the grid changed and how many cells, for the benchmark
      // A turn of the browser without a timer's least delay.
      this.turn = new MessageChannel();
      this.turn.port1.onmessage = () => this.wake();
      addEventListener('keydown', (event) => this.onKey(event));
      addEventListener('wheel', (event) => this.onWheel(event), {passive: false});
      addEventListener('touchstart', (event) => this.onTouchStart(event), {passive: false});
      addEventListener('touchmove', (event) => this.onTouchMove(event), {passive: false});
      addEventListener('touchend', (event) => this.onTouchEnd(event), {passive: false});
      // A click, not a press: a press may begin a selection.
      addEventListener('click', (event) => {
        if (getSelection().isCollapsed) this.onTap(event.clientX, event.clientY, event.target);
      });
      this.typing = new Typing(document.getElementById('typing'), this);
      this.reading = new Reading(this);
      this.reading.measure();
      addEventListener('resize', () => {
        this.reading.measure();
        this.reading.update();
      });
    }

    // The least whole number of pixels that is a whole number of device
    // pixels too (one at a ratio of 1, 2 or 3, two at 1.5), in which the
    // style sheet lays out the cells: browsers place glyphs on whole
    // pixels, and a cell's glyph between two is cut short. The ratio
    // changes with the browser's zoom and between screens.
    fitDevicePixels() {
      const ratio = devicePixelRatio || 1;
      let step = 1;
      for (let pixels = 1; pixels <= 4; ++pixels) {
        if (Math.abs(pixels * ratio - Math.round(pixels * ratio)) < 1e-6) {
          step = pixels;
          break;
        }
      }
      document.documentElement.style.setProperty('--px', step + 'px');
      matchMedia('(resolution: ' + ratio + 'dppx)')
          .addEventListener('change', () => {
            this.fitDevicePixels();
            this.reading.measure();
            this.reading.update();
          }, {once: true});
    }

    // The height of a row on the screen now; the style sheet sizes the
    // grid to the window, so it is only measured when a finger or the
    // wheel needs it, never before the first cells are set.
    get rowHeight() {
      if (this.root.classList.contains('reading'))
        return parseFloat(getComputedStyle(this.screen.children[3]).lineHeight);
      return this.screen.getBoundingClientRect().height / rows;
    }

    run() {
      this.keys = [];
      this.motion = 0;
      this.waiter = null;
      this.waitingForUser = false;
      this.running = true;
      this.notice.hidden = true;
      const areas = this.areas;
      if (!areas) {
        this.ended(255, 'ERROR: ' + damagedText);
        return;
      }
      this.wasm.then((wasm) => {
        if (!wasm) throw new Error('the program in this page is damaged');
        return doxviewProgram({page: this, noInitialRun: true, wasmBinary: wasm});
      }).then((program) => {
        for (const name in areas) fillArea(program.HEAPU8, areas[name]);
        this.program = program;
        program.callMain([]);
      }).catch((error) => this.ended(255, 'ERROR: ' + error.message));
    }

    // The page's title is the document's, written into the page by the
    // builder and the packer. The browser's own print prints the document
    // too, as F2 does.
    start(glyphs) {
      this.glyphs = Array.from(glyphs);
      const area = this.areas.documentImage;
      if (!area) return;
      documentIn(area).then((image) => {
        this.wholeDocument = documentText(image, this.glyphs);
        this.printSheets(this.wholeDocument);
      });
    }

    show(changes, cursor) {
      if (this.cursor !== undefined && this.cursor >= 0) this.cells[this.cursor].classList.remove('cur');
      const rowsChanged = new Set();
      for (const change of changes) {
        const at = change >>> 16, cell = this.cells[at];
        const ch = change >> 8 & 255;
        cell.textContent = this.chars[at] = this.glyphs[ch];
        cell.className = this.looks[change & 255] + (ch < 0x20 || ch > 0x7E ? ' w' : '');
        this.attrs[at] = change & 255;
        this.fresh[at] = 1;
        rowsChanged.add(Math.floor(at / columns));
      }
      for (const row of rowsChanged) this.writeTextRow(row);
      if (cursor >= 0) this.cells[cursor].classList.add('cur');
      this.cursor = cursor;
      this.reading.update();
      this.typing.follow(cursor >= 0 ? this.cells[cursor] : null);
      this.blink();
      this.recordShow(changes.length);
    }

    // The timer runs only while a blinking cell is on the grid and the
    // user has not asked for stillness, which shows such cells steady.
    blink() {
      const wanted = !this.stillness.matches && this.attrs.some((attr) => attr & 128);
      if (wanted === (this.blinker !== null)) return;
      if (wanted) {
        this.blinker = setInterval(() => this.screen.classList.toggle('blinked'), 535);
      } else {
        clearInterval(this.blinker);
        this.blinker = null;
        this.screen.classList.remove('blinked');
      }
    }

    writeTextRow(row) {
      this.text.children[row].textContent = this.chars.slice(row * columns, (row + 1) * columns).join('');
    }

    // What changed since the user last acted, as a person would have it
    // read: the first lines with words among the cells written, each from
    // its first cell written to its last, in reading order, leaving out a
    // changed figure alone (the percentage, there to read when asked for).
    announce() {
      const lines = [];
      for (let row = 0; row < rows && lines.length < 3; ++row) {
        const from = row * columns, fresh = this.fresh.subarray(from, from + columns);
        const first = fresh.indexOf(1), last = fresh.lastIndexOf(1);
        const text = first < 0 ? '' : this.chars.slice(from + first, from + last + 1).join('').trim();
        if (/[A-Za-z]/.test(text)) lines.push(text.replace(/\s+/g, ' '));
      }
      this.fresh.fill(0);
      if (lines.length > 0) this.said.textContent = lines.join('\n');
    }

    // When the grid changed and how many cells were written, rows moved
    // counting none, for the benchmark and the tests.
    recordShow(cells) {
      this.shows.push({time: performance.now(), cells});
      if (this.shows.length > 1000) this.shows.shift();
    }

    // The rows' elements in a new order, as the program worked it out.
    // Only the elements out of order are taken out and put back, as each
    // element put back is styled and laid out afresh: for a line step, one.
    // The cursor comes down, for the next showing to put it where it is.
    moveRows(order) {
      if (this.cursor >= 0) this.cells[this.cursor].classList.remove('cur');
      this.cursor = -1;
      const staying = longestRising(order);
      for (const container of [this.screen, this.text]) {
        const lines = Array.from(container.children);
        order.forEach((row, at) => { if (!staying.has(at)) lines[row].remove(); });
        order.forEach((row, at) => {
          if (!staying.has(at)) container.insertBefore(lines[row], container.children[at] || null);
        });
      }
      for (const list of ['cells', 'attrs', 'chars', 'fresh']) {
        const before = this[list].slice();
        order.forEach((from, to) => {
          for (let column = 0; column < columns; ++column)
            this[list][to * columns + column] = before[from * columns + column];
        });
      }
      this.recordShow(0);
    }

    inflate(stream) { return inflated(stream); }

    nextByte() { return this.keys.length > 0 ? this.keys.shift() : -1; }

    // One row at a time: the reader takes any motion as one line, so the
    // rest waits for its next look and a finger's travel is never lost.
    takeMotion() {
      const step = Math.sign(this.motion);
      this.motion -= step;
      return step;
    }

    // Resumes the program on the next event, or once the time is out; a
    // time of 0 lets the browser take only the events already there, -1
    // waits for the user.
    whenInput(wakeUp, timeout) {
      let timer = null;
      const resume = () => {
        if (this.waiter !== resume) return;
        this.waiter = null;
        clearTimeout(timer);
        try {
          wakeUp();
        } catch (error) {
          // The program's end unwinds it with this; the page has been told.
          if (!(error && error.name === 'ExitStatus')) throw error;
        }
      };
      this.waiter = resume;
      this.waitingForUser = timeout < 0;
      // A message box's time on the screen is a wait of its own.
      if (timeout !== 0) this.announce();
      if (timeout === 0)
        this.turn.port2.postMessage(null);
      else if (timeout > 0)
        timer = setTimeout(resume, timeout);
    }

    // The program resumes once the event's handler is done, not inside it.
    wake() {
      if (this.waiter) queueMicrotask(this.waiter);
    }

    onKey(event) {
      if (!this.running) {
        if (!['Control', 'Shift', 'Alt', 'Meta'].includes(event.key)) {
          event.preventDefault();
          this.run();
        }
        return;
      }
      if (event.isComposing) return;
      if (this.press(event.key, event.ctrlKey, event.altKey, event.metaKey)) event.preventDefault();
    }

    // The key's bytes for the program, as the browser names the key; false
    // for a key the reader does not take.
    press(key, ctrl = false, alt = false, meta = false) {
      const program = this.program;
      if (!program || program.lengthBytesUTF8(key) > 31) return false;
      program.stringToUTF8(key, program._doxKeyName(), 32);
      const packed = program._doxKeyBytes(ctrl, alt, meta);
      if (packed >> 16 === 0) return false;
      this.keys.push(packed & 255);
      if (packed >> 16 > 1) this.keys.push(packed >> 8 & 255);
      this.wake();
      return true;
    }

    addMotion(rows) {
      if (rows === 0) return;
      this.motion += rows;
      this.wake();
    }

    // The wheel by its delta: lines as lines, pixels by the row's height,
    // pages as the page keys; every event at least one line.
    onWheel(event) {
      if (!this.running) return;
      event.preventDefault();
      const direction = Math.sign(event.deltaY);
      if (direction === 0) return;
      if (event.deltaMode === WheelEvent.DOM_DELTA_PAGE) {
        for (let page = 0; page < Math.max(1, Math.round(Math.abs(event.deltaY))); ++page)
          this.press(direction > 0 ? 'PageDown' : 'PageUp');
        return;
      }
      if (event.deltaMode === WheelEvent.DOM_DELTA_LINE) {
        this.addMotion(direction * Math.max(1, Math.round(Math.abs(event.deltaY))));
        return;
      }
      if (Math.sign(this.wheelTravel) !== direction) this.wheelTravel = 0;
      this.wheelTravel += event.deltaY;
      const steps = Math.trunc(this.wheelTravel / this.rowHeight) || direction;
      this.wheelTravel -= steps * this.rowHeight;
      this.addMotion(steps);
    }

    onTouchStart(event) {
      this.fling.stop();
      if (event.touches.length !== 1) return;
      const touch = event.touches[0];
      this.touch = {x: touch.clientX, y: touch.clientY, last: touch.clientY, travel: 0,
                    moved: false};
      this.fling.track(touch.clientY);
    }

    // The page follows the finger: drawn up, the reader goes on down, a
    // line for every row's height the finger has gone.
    onTouchMove(event) {
      if (!this.touch || event.touches.length !== 1) return;
      event.preventDefault();
      const y = event.touches[0].clientY;
      if (Math.abs(y - this.touch.y) > this.rowHeight / 2) this.touch.moved = true;
      this.fling.track(y);
      if (this.running) this.travel(this.touch, y - this.touch.last);
      this.touch.last = y;
    }

    // A finger's travel in pixels, downward positive, as lines the other way.
    travel(state, pixels) {
      state.travel += pixels;
      const steps = Math.trunc(state.travel / this.rowHeight);
      state.travel -= steps * this.rowHeight;
      this.addMotion(-steps);
    }

    // A tap acts where it lands; a flick goes on by itself and slows down.
    onTouchEnd(event) {
      const touch = this.touch;
      this.touch = null;
      if (!touch || event.touches.length !== 0) return;
      event.preventDefault();
      if (!touch.moved) {
        this.usedTouch = true;
        this.onTap(touch.x, touch.y);
      } else if (this.running) {
        this.fling.start((pixels) => this.travel(touch, pixels));
      }
    }

    // A tap on a key's label acts as that key; once the reader has ended, a
    // tap anywhere starts it again.
    // A button or a panel's copy in the reading layout stands for the
    // cell it names; a click by the keyboard has no place but its target.
    onTap(x, y, target = document.elementFromPoint(x, y)) {
      if (!this.running) {
        this.run();
        return;
      }
      const named = target && target.closest && target.closest('[data-at]');
      if (named) {
        this.tapCell(Number(named.dataset.at));
        return;
      }
      if (this.root.classList.contains('reading')) {
        this.pressKeys(anyKey(this));
        return;
      }
      const box = this.screen.getBoundingClientRect();
      const column = Math.floor((x - box.left) / box.width * columns);
      const row = Math.floor((y - box.top) / box.height * rows);
      const inside = column >= 0 && column < columns && row >= 0 && row < rows;
      this.pressKeys(inside ? tappedKeys(this, row, column) : anyKey(this));
    }

    tapCell(at) {
      if (this.running) this.pressKeys(tappedKeys(this, Math.floor(at / columns), at % columns));
    }

    // The search's field opens on F1: the on-screen keyboard comes up only
    // for a focus in the tap's own handler.
    pressKeys(keys) {
      for (const [key, ctrl] of keys) {
        if (key === 'F1') this.typing.open();
        this.press(key, ctrl);
      }
    }

    // A row's characters and attributes as the grid shows them.
    rowCells(row) {
      const from = row * columns, to = from + columns;
      return {text: this.chars.slice(from, to), attrs: this.attrs.slice(from, to)};
    }

    bell() {
      try {
        this.audio = this.audio || new AudioContext();
        const tone = this.audio.createOscillator(), gain = this.audio.createGain();
        tone.frequency.value = 800;
        gain.gain.value = 0.1;
        tone.connect(gain).connect(this.audio.destination);
        tone.start();
        tone.stop(this.audio.currentTime + 0.15);
      } catch (error) {
        // A page without sound goes on without the beep.
      }
    }

    ended(status, output) {
      this.running = false;
      this.program = null;
      this.notice.textContent = (output ? output + '\n' : '') + endedText;
      this.notice.hidden = false;
      this.status = status;
    }

    // The whole job as text, a sheet for every form feed, in the print
    // dialog; once it is done, the browser's own print has the whole
    // document again.
    print(text) {
      this.printSheets(text);
      setTimeout(() => {
        window.print();
        if (this.wholeDocument !== undefined) this.printSheets(this.wholeDocument);
      }, 0);
      return true;
    }

    printSheets(text) {
      this.printout.textContent = '';
      const sheets = text.split('\f');
      if (sheets.length > 1 && sheets[sheets.length - 1] === '') sheets.pop();
      for (const sheet of sheets) {
        const element = document.createElement('pre');
        element.textContent = sheet;
        this.printout.appendChild(element);
      }
    }

    download(name, bytes) {
      try {
        const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        return true;
      } catch (error) {
        return false;
      }
    }
  }

  window.doxview = new Page();
})();
