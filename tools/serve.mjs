#!/usr/bin/env node
// A small static file server for the browser build (no python on a clean machine).
// Usage: node tools/serve.mjs [--root DIR] [--port N] [--host ADDRESS] [--exit-after SECONDS]
//   serves DIR (default build/web/apps/web/site) and prints its address; port 0 picks a free one.
// Files go out gzipped when the browser accepts it (NAME.gz when the build wrote one after NAME,
// as a static host serves files compressed ahead of time), .wasm as application/wasm so that it
// compiles while it downloads. Files named by their content (geargate.HASH.wasm) may be kept for
// a year without asking again; every other file, the page first, is asked for again on each use
// (no-cache with an ETag and Last-Modified, answered 304 while unchanged), so a rebuild shows on
// reload.
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import { createGzip } from "node:zlib";
import { networkInterfaces } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
};

// geargate.0123456789ab.wasm and the like: the build's content-named files.
const contentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;

// Resolves with {server, url}. Only GET and HEAD, only files below root.
export function startServer({ root, port = 0, host = "127.0.0.1" }) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      const urlPath = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = path.resolve(base, "." + urlPath);
      if (file !== base && !file.startsWith(base + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      let stat = await fs.stat(file).catch(() => null);
      if (stat && stat.isDirectory()) {
        file = path.join(file, "index.html");
        stat = await fs.stat(file).catch(() => null);
      }
      if (!stat || !stat.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
        return;
      }
      const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
      const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${gzip ? "-gz" : ""}"`;
      const headers = {
        "Content-Type": types[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Cache-Control": contentNamed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
        "ETag": tag,
        "Last-Modified": new Date(Math.floor(stat.mtimeMs / 1000) * 1000).toUTCString(),
        "X-Content-Type-Options": "nosniff",
      };
      const match = req.headers["if-none-match"];
      const since = Date.parse(req.headers["if-modified-since"] || "");
      if (match ? match.split(",").some(t => t.trim() === tag)
                : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since) {
        if (gzip) headers["Vary"] = "Accept-Encoding";
        res.writeHead(304, headers).end();
        return;
      }
      const ahead = gzip ? await fs.stat(file + ".gz").catch(() => null) : null;
      const fresh = ahead && ahead.isFile() && ahead.mtimeMs >= stat.mtimeMs;
      if (gzip) {
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      }
      if (fresh) headers["Content-Length"] = ahead.size;
      else if (!gzip) headers["Content-Length"] = stat.size;
      res.writeHead(200, headers);
      if (req.method === "HEAD") {
        res.end();
        return;
      }
      const stream = createReadStream(fresh ? file + ".gz" : file);
      stream.on("error", () => res.destroy());
      (gzip && !fresh ? stream.pipe(createGzip({ level: 9 })) : stream).pipe(res);
    } catch {
      if (!res.headersSent) res.writeHead(400);
      res.end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const { port: actual } = server.address();
      resolve({ server, url: `http://${host.includes(":") ? `[${host}]` : host}:${actual}/` });
    });
  });
}

function parseArgs(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const options = { root: path.join(here, "..", "build", "web", "apps", "web", "site"), port: 8080,
                    host: "127.0.0.1", exitAfter: 0 };
  for (let i = 0; i < argv.length; ++i) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    switch (argv[i]) {
      case "--root": options.root = value(); break;
      case "--port": options.port = Number(value()); break;
      case "--host": options.host = value(); break;
      case "--exit-after": options.exitAfter = Number(value()); break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error("--port needs a whole number from 0 to 65535");
  return options;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`serve: ${e.message}`);
    process.exit(2);
  }
  startServer(options).then(({ server, url }) => {
    console.log(`serve: ${url} (serving ${options.root}; Ctrl-C stops)`);
    if (options.host === "0.0.0.0" || options.host === "::") {
      // Every address of this machine, for a phone on the same network.
      const { port } = server.address();
      for (const list of Object.values(networkInterfaces()))
        for (const a of list || [])
          if (!a.internal && a.family === "IPv4") console.log(`serve: also http://${a.address}:${port}/`);
    }
    if (options.exitAfter > 0) setTimeout(() => { server.closeAllConnections(); process.exit(0); }, options.exitAfter * 1000).unref();
    for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(0));
  }, e => {
    console.error(`serve: cannot listen on ${options.host}:${options.port}: ${e.message}`);
    process.exit(1);
  });
}
