#!/usr/bin/env node
// Serves the browser's build on 127.0.0.1, as a web server would: the right content types
// (application/wasm for streaming compilation), gzip for text, wasm and fonts when the browser
// takes it, and validators so a reload asks before it downloads again.
//
//   node tests/web/serve.js [--root build/web] [--port 8080]
//
// Prints "Serving <root> at http://127.0.0.1:<port>/" once it listens. Also a module:
// require('./serve').serve(root, port) resolves to {server, url}.

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.ico': 'image/x-icon',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.json', '.wasm', '.ttf']);

function serve(root, port) {
  root = path.resolve(root);
  const cache = new Map();  // path -> {mtime, body, gzip, etag}

  function load(file, stat) {
    const hit = cache.get(file);
    if (hit && hit.mtime === stat.mtimeMs && hit.size === stat.size) return hit;
    const body = fs.readFileSync(file);
    const entry = {
      mtime: stat.mtimeMs,
      size: stat.size,
      body: body,
      gzip: COMPRESSIBLE.has(path.extname(file)) ? zlib.gzipSync(body, {level: 9}) : null,
      etag: '"' + crypto.createHash('sha1').update(body).digest('hex').slice(0, 20) + '"',
    };
    cache.set(file, entry);
    return entry;
  }

  const server = http.createServer(function (req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'});
      res.end();
      return;
    }
    let url;
    try {
      url = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400);
      res.end();
      return;
    }
    if (url.endsWith('/')) url += 'index.html';
    const file = path.resolve(root, '.' + url);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403);
      res.end();
      return;
    }
    let stat;
    try {
      stat = fs.statSync(file);
    } catch (e) {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'});
      res.end('not found\n');
      return;
    }
    const entry = load(file, stat);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': entry.etag,
      'X-Content-Type-Options': 'nosniff',
      'Vary': 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === entry.etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    let body = entry.body;
    if (entry.gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });

  return new Promise(function (resolve, reject) {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', function () {
      resolve({server: server, url: 'http://127.0.0.1:' + server.address().port + '/'});
    });
  });
}

module.exports = {serve: serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = function (name, fallback) {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = option('--root', path.join(__dirname, '..', '..', 'build', 'web'));
  const port = Number(option('--port', '8080'));
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error('serve: ' + root + ' has no index.html; build it first (scripts/web)');
    process.exit(1);
  }
  serve(root, port).then(function (s) {
    console.log('Serving ' + root + ' at ' + s.url);
  }, function (e) {
    console.error('serve: ' + e.message);
    process.exit(1);
  });
}
