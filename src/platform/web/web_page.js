// The page around the game, put at the top of fivereels.js (emcc --pre-js). It starts the program
// once it holds the save's lock (one tab at a time), the fonts and the art's manifest are in and
// the module is compiled; it keeps the canvas at the device's pixel ratio (turned a quarter on a
// portrait phone, so the game fills it sideways), passes pointer and key input in, offers
// fullscreen, loads the baked art lazily, plays sound through WebAudio and keeps the save in
// localStorage. platform/web's C++ reaches it through web_library.js; tests read window.fivereels.

var FiveReelsWeb = (function () {
  'use strict';

  const SAVE_LOCK = 'fivereels-save';
  const status = (window.fivereels = window.fivereels || {});
  Object.assign(status, {
    state: 'loading',  // loading, waiting (another tab has the game), running, ended, failed
    ready: false,      // the first frame with all its pictures and fonts drawn
    readyAt: null,     // performance.now() of that frame
    sounds: {played: 0, looped: 0},  // one-shots and loops started on the audio context
    frames: 0,         // frames the game ran
    drawn: 0,          // frames drawn on the canvas (a frame that looks as the last is not)
    scene: '',
  });
  const page = {canvas: null, ctx: null, rotated: false, cssW: 1, cssH: 1, viewW: 1};

  function $(id) {
    return document.getElementById(id);
  }
  function show(id, text) {
    const el = $(id);
    if (!el) return;
    if (text !== undefined) el.textContent = text;
    el.hidden = false;
  }
  function hide(id) {
    const el = $(id);
    if (el) el.hidden = true;
  }
  function fail(what) {
    if (status.state === 'failed') return;
    status.state = 'failed';
    console.error('Five Reels stopped: ' + what);
    hide('loading');
    show('message', 'Something went wrong. Reload the page to play on; your credits are saved.');
  }

  // ------------------------------------------------------------------- one tab at a time
  function takeLock() {
    if (navigator.locks && navigator.locks.request) {
      return new Promise(function (resolve) {
        const hold = function () {
          resolve();
          return new Promise(function () {});  // held until the page goes away
        };
        navigator.locks.request(SAVE_LOCK, {ifAvailable: true}, function (lock) {
          if (lock) return hold();
          waiting();
          navigator.locks.request(SAVE_LOCK, function () {
            hide('message');
            return hold();
          });
          return undefined;
        });
      });
    }
    // No Web Locks (a page not served from a secure origin): a heartbeat in localStorage, which
    // the page takes back when it goes. Beats of a tab in the background may come a minute apart
    // (browsers slow its timers), so only a beat older than that frees the game.
    const me = String(Math.random()).slice(2);
    const key = 'fivereels.tab';
    const fresh = function () {
      try {
        const other = JSON.parse(localStorage.getItem(key) || 'null');
        return other && other.id !== me && Date.now() - other.t < 75000;
      } catch (e) {
        return false;
      }
    };
    const beat = function () {
      try {
        localStorage.setItem(key, JSON.stringify({id: me, t: Date.now()}));
      } catch (e) {
      }
    };
    return new Promise(function (resolve) {
      const attempt = function () {
        if (fresh()) {
          waiting();
          setTimeout(attempt, 1000);
          return;
        }
        beat();
        setInterval(beat, 1000);
        window.addEventListener('pagehide', function () {
          try {
            localStorage.removeItem(key);
          } catch (e) {
          }
        });
        hide('message');
        resolve();
      };
      attempt();
    });
  }
  function waiting() {
    status.state = 'waiting';
    hide('loading');
    show('message', 'Five Reels is open in another tab. Close it, and the game starts here.');
  }

  // ---------------------------------------------------------------------------- start-up
  // The DejaVu faces the program sets texts in (FontFace: sans, mono, serif), regular and bold.
  // The sans comes before the first frame; the others when a text first asks for them.
  const fonts = {
    faces: [['FiveReels Sans', 'DejaVuSans'], ['FiveReels Mono', 'DejaVuSansMono'],
            ['FiveReels Serif', 'DejaVuSerif']],
    loaded: {},
    loading: {},
    family: function (face) {
      return '"' + (this.faces[face] || this.faces[0])[0] + '"';
    },
    load: function (face, bold) {
      const key = face + (bold ? 'b' : '');
      if (!this.loading[key]) {
        const f = this.faces[face] || this.faces[0];
        const url = 'fonts/' + f[1] + (bold ? '-Bold' : '') + '.ttf';
        const self = this;
        this.loading[key] = new FontFace(f[0], 'url(' + url + ')', {weight: bold ? 'bold' : 'normal'})
                                .load()
                                .then(function (loaded) {
                                  document.fonts.add(loaded);
                                  self.loaded[key] = true;
                                }, function () {
                                  self.loaded[key] = true;  // drawn in a fallback face
                                  console.error('Five Reels: the font ' + url + ' could not be loaded');
                                });
      }
      return this.loading[key];
    },
    ready: function (face, bold) {
      const key = face + (bold ? 'b' : '');
      if (!this.loaded[key]) this.load(face, bold);
      return !!this.loaded[key];
    },
  };
  function loadFonts() {
    return Promise.all([fonts.load(0, false), fonts.load(0, true)]);
  }
  function fetchText(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.text();
    });
  }

  let settingsText = null;
  let runtimeReady;
  const runtime = new Promise(function (resolve) {
    runtimeReady = resolve;
  });
  Module.noInitialRun = true;
  // Moments of the start, for measurements: performance.now() in milliseconds.
  status.timing = {};
  Module.onRuntimeInitialized = function () {
    status.timing.compiled = performance.now();
    runtimeReady();
  };
  Module.onAbort = function (what) {
    fail(String(what));
  };
  Module.print = function (line) {
    console.log(line);
  };
  Module.printErr = function (line) {
    console.log(line);  // the game's debug log; real errors come through console.error
  };
  window.addEventListener('error', function (e) {
    fail(e.message || 'an error');
  });

  function start() {
    Promise.all([
      takeLock(),
      loadFonts(),
      fetchText('art/manifest.json').then(function (t) {
        art.load(JSON.parse(t));
      }),
      fetchText('settings.json').then(function (t) {
        settingsText = t;
      }, function () {}),
      runtime,
    ]).then(function () {
      status.state = 'running';
      layout();
      attachInput();
      status.timing.main = performance.now();
      Module.callMain([]);
      status.timing.mainReturned = performance.now();
    }).catch(function (e) {
      fail(e && e.message ? e.message : String(e));
    });
  }

  // ------------------------------------------------------------------ canvas and layout
  const coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : {matches: false};
  function layout() {
    const canvas = page.canvas;
    const vw = document.documentElement.clientWidth || window.innerWidth;
    const vh = document.documentElement.clientHeight || window.innerHeight;
    // A phone held upright: the game is turned a quarter so it fills the screen sideways.
    const rotated = vh > vw && coarse.matches;
    const cssW = rotated ? vh : vw;
    const cssH = rotated ? vw : vh;
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.style.transform = rotated ? 'translate(' + vw + 'px, 0) rotate(90deg)' : 'none';
    const w = Math.max(1, Math.round(cssW * dpr));
    const h = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;  // clears the canvas: the next frame draws it all again
      canvas.height = h;
      page.redraw = true;
    }
    if (rotated && !page.rotated) {
      show('turn');
      clearTimeout(page.turnTimer);
      page.turnTimer = setTimeout(function () {
        hide('turn');
      }, 4000);
    }
    if (!rotated) hide('turn');
    Object.assign(page, {rotated: rotated, cssW: cssW, cssH: cssH, viewW: vw});
  }
  // Page (CSS) pixels to canvas pixels, and back.
  function toCanvas(x, y) {
    const u = page.rotated ? y : x;
    const v = page.rotated ? page.viewW - x : y;
    return [u * page.canvas.width / page.cssW, v * page.canvas.height / page.cssH];
  }
  function toPage(px, py) {
    const u = px * page.cssW / page.canvas.width;
    const v = py * page.cssH / page.canvas.height;
    return page.rotated ? [page.viewW - v, u] : [u, v];
  }

  // -------------------------------------------------------------------------------- input
  function keyOf(e) {
    const named = {
      Enter: 13, Escape: 27, ' ': 32, ArrowLeft: 256, ArrowRight: 257, ArrowUp: 258,
      ArrowDown: 259, Backspace: 260, Tab: 261,
    };
    if (e.key in named) return named[e.key];
    let m = /^(?:Digit|Numpad)([0-9])$/.exec(e.code || '');
    if (m) return 48 + Number(m[1]);
    if (e.code === 'NumpadEnter') return 13;
    m = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (m) return 299 + Number(m[1]);
    if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    return 0;
  }
  function attachInput() {
    const canvas = page.canvas;
    let down = null;
    const send = function (kind, e) {
      const p = toCanvas(e.clientX, e.clientY);
      Module._fr_web_pointer(kind, p[0], p[1]);
    };
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      e.preventDefault();
      audio.unlock();
      down = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (err) {
      }
      send(0, e);
    });
    canvas.addEventListener('pointerup', function (e) {
      if (e.pointerId !== down) return;
      e.preventDefault();
      down = null;
      send(1, e);
    });
    canvas.addEventListener('pointercancel', function (e) {
      if (e.pointerId !== down) return;
      down = null;
      Module._fr_web_pointer(1, -1e6, -1e6);  // let go outside: nothing is pressed
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId === down) send(2, e);
    });
    canvas.addEventListener('contextmenu', function (e) {
      e.preventDefault();
    });
    window.addEventListener('keydown', function (e) {
      audio.unlock();
      if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
        e.preventDefault();
        if (!e.repeat) toggleFullscreen();
        return;
      }
      // The browser's own shortcuts (Ctrl+R, Ctrl+W, ...) stay the browser's.
      const key = keyOf(e);
      if (!key || e.metaKey || e.ctrlKey) return;
      // Keys the page would act on (Space scrolls, Tab moves the focus); the function keys but
      // F11 are passed on and still do what they do (F5 reloads).
      if (!(key >= 300 && key <= 311)) e.preventDefault();
      Module._fr_web_key(key, e.altKey ? 1 : 0, 0, e.shiftKey ? 1 : 0, e.repeat ? 1 : 0);
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module._fr_web_hidden();
    });
    window.addEventListener('pagehide', function () {
      Module._fr_web_hidden();
    });
  }

  // --------------------------------------------------------------------------- fullscreen
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function toggleFullscreen() {
    const root = document.documentElement;
    if (fullscreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, {navigationUI: 'hide'})).then(function () {
      // Phones turn to landscape where the browser allows it (only in fullscreen).
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(function () {});
    }, function () {});
  }

  // ------------------------------------------------------------------------------- art
  // Pictures: the baked art (ids 0..n-1, from art/manifest.json: a pack file and a rectangle in
  // it) and pictures the program uploads (ids after those). A pack is fetched when one of its
  // pictures is first drawn, or earlier, at a lower priority, when the program loads it.
  const art = {
    entries: [],  // {pack, x, y, w, h} or {canvas, w, h}
    packs: [],    // {url, state: 0 idle, 1 queued, 2 loading, 3 ready, 4 failed, img, high}
    singles: {},
    lists: {},
    drawn: {},
    free: [],
    high: [],
    low: [],
    loading: 0,
    tinted: new Map(),

    load: function (m) {
      this.packs = m.packs.map(function (url) {
        return {url: 'art/' + url, state: 0, img: null};
      });
      this.entries = m.entries.map(function (e) {
        return {pack: e[0], x: e[1], y: e[2], w: e[3], h: e[4], px: e[5], py: e[6]};
      });
      this.singles = m.singles;
      this.lists = m.lists;
      this.drawn = m.drawn;
      this.baked = this.entries.length;
    },
    want: function (id, high) {
      const e = this.entries[id];
      if (!e || e.canvas) return;
      const p = this.packs[e.pack];
      if (p.state === 0) {
        p.state = 1;
        (high ? this.high : this.low).push(p);
      } else if (p.state === 1 && high && !p.high) {
        this.high.push(p);  // the copy in the low queue is skipped when it comes up
      }
      if (high) p.high = true;
      this.pump();
    },
    pump: function () {
      // Pictures on screen first; prefetching waits for the first whole frame and for every
      // picture on screen, and uses two connections at most.
      while (this.loading < 6) {
        let p = this.high.shift();
        if (!p && status.ready && this.loadingHigh === 0 && this.loading < 2) p = this.low.shift();
        if (!p) return;
        if (p.state !== 1) continue;
        this.fetchPack(p);
      }
    },
    loadingHigh: 0,
    fetchPack: function (p) {
      const self = this;
      const high = !!p.high;
      p.state = 2;
      this.loading++;
      if (high) this.loadingHigh++;
      const img = new Image();
      img.decoding = 'async';
      img.src = p.url;
      img.decode().then(function () {
        p.img = img;
        p.state = 3;
      }, function () {
        // Drawn without it meanwhile; asked for again a little later, three times in all.
        p.state = 4;
        p.tries = (p.tries || 0) + 1;
        if (p.tries < 3) {
          setTimeout(function () {
            p.state = 0;
            p.high = false;
          }, 1000 * p.tries);
        } else {
          console.error('Five Reels: the picture ' + p.url + ' could not be loaded');
        }
      }).then(function () {
        self.loading--;
        if (high) self.loadingHigh--;
        self.pump();
      });
    },
    // The image and the picture's top-left corner in it, or null while it is not loaded.
    source: function (id) {
      const e = this.entries[id];
      if (!e) return null;
      if (e.canvas) return e;
      const p = this.packs[e.pack];
      if (p.state === 3) return {img: p.img, x: e.x, y: e.y, w: e.w, h: e.h};
      if (p.state === 4) return null;
      this.want(id, true);
      return null;
    },
    // Whether a picture can be drawn now (a pack that failed counts: it will not come).
    settled: function (id) {
      const e = this.entries[id];
      if (!e || e.canvas) return true;
      const state = this.packs[e.pack].state;
      if (state < 3) this.want(id, true);
      return state >= 3;
    },
    upload: function (ptr, w, h) {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4).slice(), w, h);
      canvas.getContext('2d').putImageData(data, 0, 0);
      const entry = {canvas: canvas, img: canvas, x: 0, y: 0, w: w, h: h};
      if (this.free.length) {
        const id = this.free.pop();
        this.entries[id] = entry;
        return id;
      }
      this.entries.push(entry);
      return this.entries.length - 1;
    },
    release: function (id) {
      if (id < this.baked || !this.entries[id]) return;
      this.entries[id] = null;
      this.free.push(id);
      for (const key of Array.from(this.tinted.keys()))
        if (key.startsWith(id + ':')) this.tinted.delete(key);
    },
    // A copy multiplied by a colour: what canvas drawing cannot do in one step.
    tint: function (id, src, r, g, b) {
      const key = id + ':' + r + ',' + g + ',' + b;
      let c = this.tinted.get(key);
      if (c) {
        this.tinted.delete(key);  // most recently used last
        this.tinted.set(key, c);
        return c;
      }
      c = document.createElement('canvas');
      c.width = src.w;
      c.height = src.h;
      const t = c.getContext('2d');
      t.drawImage(src.img, src.x, src.y, src.w, src.h, 0, 0, src.w, src.h);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      t.fillRect(0, 0, src.w, src.h);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(src.img, src.x, src.y, src.w, src.h, 0, 0, src.w, src.h);
      this.tinted.set(key, c);
      if (this.tinted.size > 256) this.tinted.delete(this.tinted.keys().next().value);
      return c;
    },
  };

  // ---------------------------------------------------------------------------- drawing
  const text = {
    layouts: new Map(),
    metrics: new Map(),
    // Ascent and line height of a font, measured once.
    metric: function (ctx, font, px) {
      let m = this.metrics.get(font);
      if (!m) {
        const t = ctx.measureText('Mg');
        const ascent = t.fontBoundingBoxAscent || px * 0.93;
        const descent = t.fontBoundingBoxDescent || px * 0.24;
        m = {ascent: ascent, line: ascent + descent};
        this.metrics.set(font, m);
      }
      return m;
    },
    // Lines broken at '\n' and, with a wrap width, between words; with their widths.
    layout: function (ctx, font, str, wrap) {
      const key = font + '|' + wrap + '|' + str;
      let l = this.layouts.get(key);
      if (l) return l;
      const lines = [];
      for (const para of str.split('\n')) {
        if (!(wrap > 0)) {
          lines.push(para);
          continue;
        }
        let line = '';
        for (const word of para.split(' ')) {
          const next = line ? line + ' ' + word : word;
          if (line && ctx.measureText(next).width > wrap) {
            lines.push(line);
            line = word;
          } else {
            line = next;
          }
        }
        lines.push(line);
      }
      const widths = lines.map(function (s) {
        return ctx.measureText(s).width;
      });
      l = {lines: lines, widths: widths, widest: Math.max.apply(null, widths)};
      this.layouts.set(key, l);
      if (this.layouts.size > 1000) this.layouts.delete(this.layouts.keys().next().value);
      return l;
    },
  };

  function context() {
    if (!page.ctx) page.ctx = page.canvas.getContext('2d', {alpha: false});
    return page.ctx;
  }
  function turnAround(ctx, cx, cy, angle) {
    if (angle) {
      const a = angle * Math.PI / 180;
      const cos = Math.cos(a);
      const sin = Math.sin(a);
      ctx.setTransform(cos, sin, -sin, cos, cx - cos * cx + sin * cy, cy - sin * cx - cos * cy);
    } else {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    }
  }
  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) +
           ',' + a + ')';
  }

  const draw = {
    begin: function (r, g, b, vx, vy, vw, vh) {
      const ctx = context();
      if (page.clipped) ctx.restore();
      page.clipped = false;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.imageSmoothingEnabled = true;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, page.canvas.width, page.canvas.height);
      ctx.fillStyle = rgba(r, g, b, 1);
      ctx.fillRect(vx, vy, vw, vh);
    },
    end: function () {
      const ctx = context();
      if (page.clipped) ctx.restore();
      page.clipped = false;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
    },
    image: function (id, sx, sy, sw, sh, dx, dy, dw, dh, cx, cy, angle, r, g, b, a, flipX, flipY) {
      const src = art.source(id);
      if (!src) return 0;
      const ctx = context();
      turnAround(ctx, cx, cy, angle);
      if (flipX || flipY) {
        ctx.translate(dx + dw / 2, dy + dh / 2);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        ctx.translate(-(dx + dw / 2), -(dy + dh / 2));
      }
      ctx.globalAlpha = a;
      let img = src.img;
      let ox = src.x;
      let oy = src.y;
      if (r !== 255 || g !== 255 || b !== 255) {
        img = art.tint(id, src, r, g, b);
        ox = 0;
        oy = 0;
      }
      ctx.drawImage(img, ox + sx, oy + sy, sw, sh, dx, dy, dw, dh);
      return 1;
    },
    rect: function (dx, dy, dw, dh, cx, cy, angle, r, g, b, a) {
      const ctx = context();
      turnAround(ctx, cx, cy, angle);
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.fillRect(dx, dy, dw, dh);
    },
    text: function (str, face, bold, px, wrap, widest, align, cx, cy, stretch, angle, r, g, b, a) {
      const ctx = context();
      const family = fonts.family(face);
      let font = (bold ? 'bold ' : '') + px + 'px ' + family;
      ctx.font = font;
      let l = text.layout(ctx, font, str, wrap);
      let fit = 1;
      if (widest > 0 && l.widest * stretch > widest) {
        // Too wide: set again in the size that fits (the same line breaks), then shrink what
        // rounding left over.
        const share = widest / (l.widest * stretch);
        px = Math.max(4, Math.floor(px * share));
        if (wrap > 0) wrap = Math.max(1, Math.round(wrap * share));
        font = (bold ? 'bold ' : '') + px + 'px ' + family;
        ctx.font = font;
        l = text.layout(ctx, font, str, wrap);
        fit = Math.min(1, widest / (l.widest * stretch));
      }
      const m = text.metric(ctx, font, px);
      const w = l.widest * stretch * fit;
      const boxW = wrap > 0 ? wrap : widest > 0 ? widest : w;
      const lineH = m.line * fit;
      const top = cy - l.lines.length * lineH / 2;
      ctx.globalAlpha = 1;
      ctx.fillStyle = rgba(r, g, b, a);
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = 'left';
      for (let i = 0; i < l.lines.length; ++i) {
        const lw = l.widths[i] * stretch * fit;
        let x = cx - boxW / 2;
        if (align === 1) x += (boxW - lw) / 2;
        if (align === 2) x += boxW - lw;
        turnAround(ctx, cx, cy, angle);
        ctx.translate(x, top + i * lineH + m.ascent * fit);
        if (stretch !== 1 || fit !== 1) ctx.scale(stretch * fit, fit);
        ctx.fillText(l.lines[i], 0, 0);
      }
    },
    clip: function (on, x, y, w, h) {
      const ctx = context();
      if (page.clipped) ctx.restore();  // the clip before
      page.clipped = !!on;
      if (!on) return;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
  };

  // ------------------------------------------------------------------------------ sound
  // Clips become AudioBuffers when the program hands them over; the AudioContext is made at the
  // player's first touch or key (browsers start sound only then). One-shots before that are
  // dropped, loops start when it comes.
  const audio = {
    ctx: null,
    clips: [],
    voices: new Map(),
    nextVoice: 1,
    unlock: function () {
      if (!this.ctx) {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        this.ctx = new Ctx({latencyHint: 'interactive'});
        for (const v of this.voices.values()) this.startVoice(v, 0);
      }
      if (this.ctx.state === 'suspended') this.ctx.resume();
    },
    clip: function (ptr, frames, channels, rate) {
      const buffer = new AudioBuffer({length: Math.max(1, frames), numberOfChannels: channels,
                                      sampleRate: rate});
      const samples = HEAP16.subarray(ptr >> 1, (ptr >> 1) + frames * channels);
      for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c] / 32768;
      }
      this.clips.push(buffer);
      return this.clips.length - 1;
    },
    release: function (id) {
      this.clips[id] = null;
    },
    source: function (id, volume, loop) {
      const src = this.ctx.createBufferSource();
      src.buffer = this.clips[id];
      src.loop = loop;
      const gain = this.ctx.createGain();
      gain.gain.value = volume;
      src.connect(gain).connect(this.ctx.destination);
      src.gainNode = gain;
      return src;
    },
    play: function (id, volume) {
      if (!this.ctx || this.ctx.state !== 'running' || !this.clips[id]) return;
      this.source(id, volume, false).start();
      status.sounds.played++;
    },
    startVoice: function (v, offset) {
      if (!this.ctx || !this.clips[v.clip]) return;
      v.src = this.source(v.clip, v.volume, true);
      v.startedAt = this.ctx.currentTime - offset;
      v.src.start(0, offset);
      status.sounds.looped++;
    },
    stopVoice: function (v) {
      if (!v.src) return;
      try {
        v.src.stop();
      } catch (e) {
      }
      v.src.disconnect();
      v.src = null;
    },
    loop: function (id, volume) {
      const v = {clip: id, volume: volume, src: null, startedAt: 0, pausedAt: null};
      const handle = this.nextVoice++;
      this.voices.set(handle, v);
      this.startVoice(v, 0);
      return handle;
    },
    stop: function (handle) {
      const v = this.voices.get(handle);
      if (!v) return;
      this.stopVoice(v);
      this.voices.delete(handle);
    },
    volume: function (handle, volume) {
      const v = this.voices.get(handle);
      if (!v) return;
      v.volume = volume;
      if (v.src) v.src.gainNode.gain.value = volume;
    },
    pause: function (handle) {
      const v = this.voices.get(handle);
      if (!v || v.pausedAt !== null) return;
      const length = this.clips[v.clip] ? this.clips[v.clip].duration : 1;
      v.pausedAt = this.ctx ? (this.ctx.currentTime - v.startedAt) % length : 0;
      this.stopVoice(v);
    },
    resume: function (handle) {
      const v = this.voices.get(handle);
      if (!v || v.pausedAt === null) return;
      const at = v.pausedAt;
      v.pausedAt = null;
      this.startVoice(v, at);
    },
  };

  // ---------------------------------------------------------------------------- storage
  const storage = {
    error: '',
    read: function (name) {
      try {
        return {ok: true, text: window.localStorage.getItem(name)};
      } catch (e) {
        return {ok: false, error: String(e && e.name ? e.name + ': ' + e.message : e)};
      }
    },
    write: function (name, value) {
      try {
        window.localStorage.setItem(name, value);
        return true;
      } catch (e) {
        this.error = String(e && e.name ? e.name + ': ' + e.message : e);
        return false;
      }
    },
    remove: function (name) {
      try {
        window.localStorage.removeItem(name);
      } catch (e) {
      }
    },
  };

  // ------------------------------------------------------------------ the program's page
  function frame(frames, drawn, ready) {
    status.frames = frames;
    status.drawn = drawn;
    if (ready && !status.ready) {
      status.ready = true;
      status.readyAt = performance.now();
      hide('loading');
      art.pump();  // the prefetching may begin
    }
  }
  function ended() {
    status.state = 'ended';
    show('message', 'Thanks for playing. Tap to play again.');
    $('message').onclick = function () {
      location.reload();
    };
  }
  // Where a node of the scene is on the page, for tests: {x, y, w, h, shown, text} in page
  // pixels, or null.
  status.node = function (path) {
    const len = lengthBytesUTF8(path) + 1;
    const ptr = Module._malloc(len);
    stringToUTF8(path, ptr, len);
    const out = Module._fr_web_query(ptr);
    Module._free(ptr);
    if (!out) return null;
    const n = JSON.parse(UTF8ToString(out));
    Module._free(out);
    const a = toPage(n.x, n.y);
    const b = toPage(n.x + n.w, n.y + n.h);
    n.x = Math.min(a[0], b[0]);
    n.y = Math.min(a[1], b[1]);
    n.w = Math.abs(b[0] - a[0]);
    n.h = Math.abs(b[1] - a[1]);
    return n;
  };
  status.memoryBytes = function () {
    return HEAPU8.length;
  };

  function boot() {
    page.canvas = $('game');
    page.canvas.addEventListener('contextrestored', function () {
      page.redraw = true;
    });
    layout();
    window.addEventListener('resize', layout);
    window.addEventListener('orientationchange', layout);
    if (coarse.addEventListener) coarse.addEventListener('change', layout);
    const button = $('fullscreen');
    if (button) {
      const root = document.documentElement;
      if (!(root.requestFullscreen || root.webkitRequestFullscreen)) button.hidden = true;
      button.addEventListener('click', function () {
        audio.unlock();
        toggleFullscreen();
      });
      const update = function () {
        button.hidden = !!fullscreenElement() ||
                        !(root.requestFullscreen || root.webkitRequestFullscreen);
      };
      document.addEventListener('fullscreenchange', update);
      document.addEventListener('webkitfullscreenchange', update);
    }
    start();
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', boot);
  else
    boot();

  return {
    page: page, art: art, draw: draw, audio: audio, storage: storage, frame: frame,
    ended: ended, settings: function () {
      return settingsText;
    },
    size: function () {
      return [page.canvas.width, page.canvas.height];
    },
    fullscreen: function () {
      return !!fullscreenElement();
    },
    setFullscreen: function (on) {
      if (on === !!fullscreenElement()) return;
      // Without a recent press the browser refuses (at start, a saved choice): left as it is.
      if (on && navigator.userActivation && !navigator.userActivation.isActive) return;
      toggleFullscreen();
    },
    takeRedraw: function () {
      const r = !!page.redraw;
      page.redraw = false;
      return r;
    },
    scene: function (name) {
      status.scene = name;
    },
    openUrl: function (url) {
      window.open(url, '_blank', 'noopener,noreferrer');  // null with noopener, by design
    },
    fonts: fonts,
  };
})();
