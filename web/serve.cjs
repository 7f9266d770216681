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

function handler(root) {
  return function (request, response) {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, function (error, body) {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      response.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(body);
    });
  };
}

// Resolves to the listening server once it listens on localhost.
function serve(site, port) {
  const root = path.resolve(site);
  const server = http.createServer(handler(root));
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
