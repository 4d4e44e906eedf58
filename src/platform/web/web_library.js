// The C functions of platform/web that JavaScript provides (emcc --js-library); each hands over
// to the page script (web_page.js), which holds the state.
mergeInto(LibraryManager.library, {
  // --- page
  fr_page_screen_size: function (width, height) {
    const s = FiveReelsWeb.size();
    HEAP32[width >> 2] = s[0];
    HEAP32[height >> 2] = s[1];
  },
  fr_page_frame: function (frames, drawn, ready) {
    FiveReelsWeb.frame(frames, drawn, ready);
  },
  fr_page_scene: function (name) {
    FiveReelsWeb.scene(UTF8ToString(name));
  },
  fr_page_ended: function () {
    FiveReelsWeb.ended();
  },
  fr_page_settings: function () {
    const text = FiveReelsWeb.settings();
    if (text === null) return 0;
    const len = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(len);
    stringToUTF8(text, ptr, len);
    return ptr;
  },
  fr_page_settings__deps: ['malloc'],
  fr_page_open_url: function (url) {
    FiveReelsWeb.openUrl(UTF8ToString(url));
  },
  fr_page_log: function (level, line) {
    const text = UTF8ToString(line);
    if (level >= 2) console.error(text);
    else if (level === 1) console.warn(text);
    else console.log(text);
  },
  fr_page_fullscreen: function () {
    return FiveReelsWeb.fullscreen() ? 1 : 0;
  },
  fr_page_set_fullscreen: function (on) {
    FiveReelsWeb.setFullscreen(on !== 0);
  },
  fr_page_take_redraw: function () {
    return FiveReelsWeb.takeRedraw() ? 1 : 0;
  },
  fr_page_font_ready: function (face, bold) {
    return FiveReelsWeb.fonts.ready(face, bold !== 0) ? 1 : 0;
  },

  // --- pictures
  fr_art_find: function (kind, name, index, out) {
    const art = FiveReelsWeb.art;
    const key = UTF8ToString(name);
    let id = kind === 0 ? art.singles[key] : kind === 2 ? art.drawn[key] : undefined;
    if (kind === 1) {
      const list = art.lists[key];
      id = list && index >= 0 && index < list.length ? list[index] : undefined;
    }
    if (id === undefined) return -1;
    const e = art.entries[id];
    HEAPF32[out >> 2] = e.w;
    HEAPF32[(out >> 2) + 1] = e.h;
    HEAPF32[(out >> 2) + 2] = e.px;
    HEAPF32[(out >> 2) + 3] = e.py;
    return id;
  },
  fr_art_list_size: function (name) {
    const list = FiveReelsWeb.art.lists[UTF8ToString(name)];
    return list ? list.length : -1;
  },
  fr_art_want: function (id, high) {
    FiveReelsWeb.art.want(id, high !== 0);
  },
  fr_art_settled: function (id) {
    return FiveReelsWeb.art.settled(id) ? 1 : 0;
  },
  fr_art_upload: function (rgba, width, height) {
    return FiveReelsWeb.art.upload(rgba, width, height);
  },
  fr_art_release: function (id) {
    FiveReelsWeb.art.release(id);
  },

  // --- drawing
  fr_canvas_begin: function (r, g, b, vx, vy, vw, vh) {
    FiveReelsWeb.draw.begin(r, g, b, vx, vy, vw, vh);
  },
  fr_canvas_end: function () {
    FiveReelsWeb.draw.end();
  },
  fr_canvas_clip: function (on, x, y, w, h) {
    FiveReelsWeb.draw.clip(on, x, y, w, h);
  },
  fr_canvas_image: function (id, sx, sy, sw, sh, dx, dy, dw, dh, cx, cy, angle, r, g, b, a, flipX,
                             flipY) {
    return FiveReelsWeb.draw.image(id, sx, sy, sw, sh, dx, dy, dw, dh, cx, cy, angle, r, g, b, a,
                                   flipX, flipY);
  },
  fr_canvas_rect: function (dx, dy, dw, dh, cx, cy, angle, r, g, b, a) {
    FiveReelsWeb.draw.rect(dx, dy, dw, dh, cx, cy, angle, r, g, b, a);
  },
  fr_canvas_text: function (text, face, bold, px, wrap, widest, align, cx, cy, stretch, angle, r,
                            g, b, a) {
    FiveReelsWeb.draw.text(UTF8ToString(text), face, bold !== 0, px, wrap, widest, align, cx, cy,
                           stretch, angle, r, g, b, a);
  },

  // --- sound
  fr_audio_clip: function (samples, frames, channels, rate) {
    return FiveReelsWeb.audio.clip(samples, frames, channels, rate);
  },
  fr_audio_release: function (id) {
    FiveReelsWeb.audio.release(id);
  },
  fr_audio_play: function (id, volume) {
    FiveReelsWeb.audio.play(id, volume);
  },
  fr_audio_loop: function (id, volume) {
    return FiveReelsWeb.audio.loop(id, volume);
  },
  fr_audio_stop: function (voice) {
    FiveReelsWeb.audio.stop(voice);
  },
  fr_audio_volume: function (voice, volume) {
    FiveReelsWeb.audio.volume(voice, volume);
  },
  fr_audio_pause: function (voice) {
    FiveReelsWeb.audio.pause(voice);
  },
  fr_audio_resume: function (voice) {
    FiveReelsWeb.audio.resume(voice);
  },

  // --- storage: read gives 1 and the text, 0 when there is no record, -1 and the error
  fr_storage_read: function (name, out) {
    const r = FiveReelsWeb.storage.read(UTF8ToString(name));
    if (r.ok && r.text === null) return 0;
    const text = r.ok ? r.text : r.error;
    const len = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(len);
    stringToUTF8(text, ptr, len);
    HEAP32[out >> 2] = ptr;
    return r.ok ? 1 : -1;
  },
  fr_storage_read__deps: ['malloc'],
  fr_storage_write: function (name, text) {
    return FiveReelsWeb.storage.write(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
  },
  fr_storage_error: function () {
    const text = FiveReelsWeb.storage.error;
    const len = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(len);
    stringToUTF8(text, ptr, len);
    return ptr;
  },
  fr_storage_error__deps: ['malloc'],
  fr_storage_remove: function (name) {
    FiveReelsWeb.storage.remove(UTF8ToString(name));
  },
});
