// The page around the reader: the grid of cells, the events the reader
// takes, the areas handed to the program before it starts, and the start
// again once it has ended.
'use strict';
(function () {
  const columns = 80, rows = 25;
  const areaType = 'application/x-doxview-area';
  const endedText = 'The reader has ended. Press a key or tap to start it again.';

  function decodeBase64(text) {
    const raw = atob(text.trim());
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

  function fillArea(heap, area) {
    const at = indexOfBytes(heap, area.subarray(0, 16));
    if (at < 0) throw new Error('an area of the page has no place in the program');
    const capacity = number32(heap, at + 16), content = held(area);
    if (capacity !== number32(area, 16) || content.length > capacity)
      throw new Error('an area of the page does not fit the program');
    heap.set(area.subarray(16, 24 + content.length), at + 16);
    heap.fill(0, at + 24 + content.length, at + 24 + capacity);
  }

  function pageAreas() {
    const areas = {};
    for (const element of document.querySelectorAll('script[type="' + areaType + '"]'))
      areas[element.id] = decodeBase64(element.textContent);
    return areas;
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

  class Page {
    constructor() {
      this.screen = document.getElementById('screen');
      this.notice = document.getElementById('notice');
      this.printout = document.getElementById('printout');
      this.areas = pageAreas();
      this.wasm = decodeBase64(document.getElementById('program').textContent);
      // The program compiles while the grid is made; it starts only after.
      this.run();
      // The grid in one piece of markup, which the browser takes in far
      // faster than two thousand elements made one by one.
      const line = '<div>' + '<span class="f7 b0"> </span>'.repeat(columns) + '</div>';
      this.screen.innerHTML = line.repeat(rows);
      this.cells = Array.from(this.screen.querySelectorAll('span'));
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
      addEventListener('touchend', () => this.onTap());
      addEventListener('mousedown', () => this.onTap());
    }

    // The height of a row on the screen now; the style sheet sizes the
    // grid to the window, so it is only measured when a finger or the
    // wheel needs it, never before the first cells are set.
    get rowHeight() { return this.screen.getBoundingClientRect().height / rows; }

    run() {
      this.keys = [];
      this.motion = 0;
      this.waiter = null;
      this.waitingForUser = false;
      this.running = true;
      this.notice.hidden = true;
      const areas = this.areas;
      doxviewProgram({page: this, noInitialRun: true, wasmBinary: this.wasm}).then((program) => {
        for (const name in areas) fillArea(program.HEAPU8, areas[name]);
        this.program = program;
        program.callMain([]);
      }).catch((error) => this.ended(255, 'ERROR: ' + error.message));
    }

    // The page's title is the document's, written into the page by the
    // builder and the packer.
    start(glyphs) { this.glyphs = Array.from(glyphs); }

    show(changes, cursor) {
      if (this.cursor !== undefined && this.cursor >= 0) this.cells[this.cursor].classList.remove('cur');
      for (const change of changes) {
        const cell = this.cells[change >>> 16];
        const ch = change >> 8 & 255;
        cell.textContent = this.glyphs[ch];
        cell.className = this.looks[change & 255] + (ch < 0x20 || ch > 0x7E ? ' w' : '');
      }
      if (cursor >= 0) this.cells[cursor].classList.add('cur');
      this.cursor = cursor;
      this.recordShow(changes.length);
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
      const lines = Array.from(this.screen.children);
      const staying = longestRising(order);
      order.forEach((row, at) => { if (!staying.has(at)) lines[row].remove(); });
      order.forEach((row, at) => {
        if (!staying.has(at)) this.screen.insertBefore(lines[row], this.screen.children[at] || null);
      });
      const cells = this.cells.slice();
      order.forEach((from, to) => {
        for (let column = 0; column < columns; ++column)
          this.cells[to * columns + column] = cells[from * columns + column];
      });
      this.recordShow(0);
    }

    inflate(stream) { return inflated(stream); }

    nextByte() { return this.keys.length > 0 ? this.keys.shift() : -1; }

    takeMotion() {
      const motion = this.motion;
      this.motion = 0;
      return motion;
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
      const program = this.program;
      if (!program || event.isComposing || program.lengthBytesUTF8(event.key) > 31) return;
      program.stringToUTF8(event.key, program._doxKeyName(), 32);
      const packed = program._doxKeyBytes(event.ctrlKey, event.altKey, event.metaKey);
      if (packed >> 16 === 0) return;
      event.preventDefault();
      this.keys.push(packed & 255);
      if (packed >> 16 > 1) this.keys.push(packed >> 8 & 255);
      this.wake();
    }

    addMotion(rows) {
      if (rows === 0) return;
      this.motion += rows;
      this.wake();
    }

    // A wheel step is a row; a wheel that counts in pixels, a row for every
    // row's height it has gone.
    onWheel(event) {
      if (!this.running) return;
      event.preventDefault();
      if (event.deltaMode !== 0) {
        this.addMotion(Math.sign(event.deltaY));
        return;
      }
      this.wheelTravel = (this.wheelTravel || 0) + event.deltaY;
      const steps = Math.trunc(this.wheelTravel / this.rowHeight);
      this.wheelTravel -= steps * this.rowHeight;
      this.addMotion(steps);
    }

    onTouchStart(event) {
      if (!this.running || event.touches.length !== 1) return;
      this.touchY = event.touches[0].clientY;
    }

    // The page follows the finger: drawn up, the reader goes on down.
    onTouchMove(event) {
      if (!this.running || event.touches.length !== 1) return;
      event.preventDefault();
      const steps = Math.trunc((event.touches[0].clientY - this.touchY) / this.rowHeight);
      this.touchY += steps * this.rowHeight;
      this.addMotion(-steps);
    }

    onTap() {
      if (!this.running) this.run();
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

    // The whole job as text, a sheet for every form feed, in the print dialog.
    print(text) {
      this.printout.textContent = '';
      const sheets = text.split('\f');
      if (sheets.length > 1 && sheets[sheets.length - 1] === '') sheets.pop();
      for (const sheet of sheets) {
        const element = document.createElement('pre');
        element.textContent = sheet;
        this.printout.appendChild(element);
      }
      setTimeout(() => window.print(), 0);
      return true;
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
