// The page's side of the calls the program makes (page_calls.h). Each one
// passes on to the page's controller, which the page's script hands to the
// program as Module.page when it starts it.
mergeInto(LibraryManager.library, {
  doxPageStart: function (glyphs) { Module['page'].start(UTF8ToString(glyphs)); },
  doxPageShow: function (changes, count, cursor) {
    Module['page'].show(HEAPU32.subarray(changes >> 2, (changes >> 2) + count), cursor);
  },
  doxPageMoveRows: function (order) {
    Module['page'].moveRows(HEAP32.subarray(order >> 2, (order >> 2) + 25));
  },
  doxPageNextByte: function () { return Module['page'].nextByte(); },
  doxPageByteWaiting: function () { return Module['page'].keys.length > 0; },
  doxPageMotionWaiting: function () { return Module['page'].motion !== 0; },
  doxPageTakeMotion: function () { return Module['page'].takeMotion(); },
  // The wait gives the browser its turn: the program is suspended, the
  // page's events come in, and the wake-up resumes it where it waited.
  doxPageWait: function (timeout) {
    return Asyncify.handleSleep(function (wakeUp) { Module['page'].whenInput(wakeUp, timeout); });
  },
  // The stream inflated by the browser, the program suspended meanwhile.
  // A damaged stream ends the program inside the resumption, which unwinds
  // it with ExitStatus; the page has been told by then.
  doxPageInflate: function (stream, streamSize, out, room) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].inflate(HEAPU8.slice(stream, stream + streamSize)).then(function (image) {
        if (!image) return wakeUp(-1);
        HEAPU8.set(image.subarray(0, Math.min(image.length, room)), out);
        wakeUp(image.length);
      }).catch(function (error) {
        if (!(error && error.name === 'ExitStatus')) throw error;
      });
    });
  },
  doxPageBell: function () { Module['page'].bell(); },
  doxPageEnded: function (status, output) { Module['page'].ended(status, UTF8ToString(output)); },
  doxPageCanPrint: function () { return typeof window.print === 'function'; },
  doxPagePrint: function (text) { return Module['page'].print(UTF8ToString(text)); },
  doxPageCanDownload: function () { return 'download' in document.createElement('a'); },
  doxPageDownload: function (name, bytes, length) {
    return Module['page'].download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },
});
