// A static web server for the web build's site folder, on this machine only: what ./play-web
// serves and what the browser test loads. Any static host serves the same folder as well; this one
// only makes sure of the types browsers insist on (application/wasm) and that a rebuilt game is
// never taken from the browser's cache.
//
//   node web/serve.cjs SITE_FOLDER [PORT]        (default port 8080; 0 picks a free one)
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

// No file of the site has a longer name; anything longer is no request of the game's.
const kLongestPath = 1024;

// The file of the site a request names, or why there is none: "bad" for a path that is not one
// (a bad escape, a NUL, far too long), "none" for one that leads outside the site.
function siteFile(root, url) {
  if (url.length > kLongestPath) return { fault: "bad" };
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch (e) {
    return { fault: "bad" };
  }
  if (name.includes("\0")) return { fault: "bad" };
  if (name.split("/").includes("..")) return { fault: "none" };
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) return { fault: "none" };
  return { file };
}

function notFound(response) {
  response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
}

// Whatever a request holds, it gets an answer and the server stays up: a request that cannot be
// served is a 400 (not a path) or a 404 (no file of the site).
function handler(root) {
  return function (request, response) {
    try {
      const { file, fault } = siteFile(root, request.url);
      if (fault === "bad") {
        response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
        return;
      }
      if (fault) {
        notFound(response);
        return;
      }
      fs.readFile(file, function (error, body) {
        if (error) {
          notFound(response);
          return;
        }
        response.writeHead(200, {
          "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
          "Cache-Control": "no-cache",
        });
        response.end(body);
      });
    } catch (e) {
      if (!response.headersSent) response.writeHead(400);
      response.end();
    }
  };
}

// Resolves to the listening server once it listens on localhost.
function serve(site, port) {
  const root = path.resolve(site);
  const server = http.createServer(handler(root));
  // A request node cannot even read (a broken request line, headers past its limit) is a 400 too.
  server.on("clientError", function (error, socket) {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  return new Promise(function (resolve, reject) {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", function () { resolve(server); });
  });
}

module.exports = { serve };

if (require.main === module) {
  const site = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!site || !fs.existsSync(path.join(site, "index.html"))) {
    console.error("serve: usage: node web/serve.cjs SITE_FOLDER [PORT] (the folder holds index.html)");
    process.exit(2);
  }
  serve(site, port).then(
    function (server) {
      console.log(`serve: ${site} on http://localhost:${server.address().port}/ (Ctrl-C stops)`);
    },
    function (error) {
      console.error(`serve: cannot listen on port ${port}: ${error.message}`);
      process.exit(1);
    });
}
