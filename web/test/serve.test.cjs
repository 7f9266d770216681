// The local web server against requests no browser of the game sends: every one gets a 400 or a
// 404, nothing outside the site is ever served, and the server answers the next request as before.
// The requests go out as raw bytes, so that no client tidies their paths on the way.
//
//   node --test web/test/serve.test.cjs      (no browser needed; also run with the browser test)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { serve } = require("../serve.cjs");

// A site, and beside it a folder whose name starts like the site's, holding what must stay private.
function makeSite() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "lampfall-serve-"));
  const site = path.join(top, "site");
  fs.mkdirSync(path.join(site, "sub"), { recursive: true });
  fs.writeFileSync(path.join(site, "index.html"), "<title>Lampfall</title>\n");
  fs.writeFileSync(path.join(site, "lampfall.wasm"), "\0asm");
  fs.mkdirSync(path.join(top, "site-private"));
  fs.writeFileSync(path.join(top, "site-private", "secret"), "SECRET\n");
  fs.writeFileSync(path.join(top, "secret"), "SECRET\n");
  return { top, site };
}

// The status and the whole answer of one request line sent as it stands.
function request(port, target) {
  return new Promise(function (resolve, reject) {
    const socket = net.connect(port, "127.0.0.1");
    const chunks = [];
    socket.on("data", function (chunk) { chunks.push(chunk); });
    socket.on("error", reject);
    // A server that died on the request answers nothing; the test must not wait for it forever.
    socket.setTimeout(5000, function () {
      socket.destroy();
      reject(new Error(`no answer to ${JSON.stringify(target.slice(0, 60))}`));
    });
    socket.on("close", function () {
      const answer = Buffer.concat(chunks).toString("latin1");
      const status = Number((/^HTTP\/1\.1 (\d{3})/.exec(answer) || [])[1]);
      resolve({ status, answer });
    });
    socket.write(Buffer.concat([Buffer.from("GET ", "latin1"), Buffer.from(target, "latin1"),
      Buffer.from(" HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n", "latin1")]));
  });
}

const kHostile = [
  // NUL, raw and escaped
  "/%00", "/index.html%00", "/index.html%00.png", "/\0",
  // escapes that are no escape, or no UTF-8
  "/%", "/%zz", "/%e0%80", "/%ff", "/%c0%ae%c0%ae/secret", "/%c0%af",
  // `..` in every spelling, to the secret beside the site and to the folder named like it
  "/../secret", "/%2e%2e/secret", "/%2E%2E/secret", "/.%2e/secret", "/%2e./secret",
  "/..%2fsecret", "/%2e%2e%2fsecret", "/%2e%2e%2Fsite-private%2Fsecret", "/..%5csecret", "/..\\secret",
  "/sub/../../secret", "/sub/%2e%2e/%2e%2e/secret", "/sub%2f..%2f..%2fsecret", "/%252e%252e/secret",
  "/../site-private/secret", "/..%2f..%2f..%2f..%2fetc%2fpasswd", "http://localhost/../secret",
  // far too long, within node's limit of a request and past it
  "/" + "a".repeat(5000), "/" + "%2e".repeat(3000), "/" + "a".repeat(20000),
  // no file of the site: a folder, a name that is not there, no path at all
  "/sub", "/sub/", "/nothing.js", "*",
];

// The server on a fresh site for the test, closed and cleared after it; its port.
async function serveForTest(t) {
  const { top, site } = makeSite();
  const server = await serve(site, 0);
  t.after(function () {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  });
  return server.address().port;
}

test("hostile paths get a 400 or a 404 and the server stays up", async function (t) {
  const port = await serveForTest(t);

  for (const target of kHostile) {
    const { status, answer } = await request(port, target);
    const shown = JSON.stringify(target.length > 60 ? target.slice(0, 60) + "..." : target);
    assert.ok(status === 400 || status === 404, `${shown}: status ${status}, answer ${answer.slice(0, 80)}`);
    assert.ok(!answer.includes("SECRET"), `${shown}: served a file from outside the site`);
    const alive = await request(port, "/");
    assert.equal(alive.status, 200, `after ${shown} the server no longer answers`);
  }
});

test("the site's own files are served with their types", async function (t) {
  const port = await serveForTest(t);
  const cases = [["/", "text/html"], ["/index.html", "text/html"], ["/%69ndex.html", "text/html"],
    ["/lampfall.wasm", "application/wasm"], ["/index.html?v=2", "text/html"]];
  for (const [target, type] of cases) {
    const { status, answer } = await request(port, target);
    assert.equal(status, 200, target);
    assert.match(answer, new RegExp(`Content-Type: ${type}`), target);
    assert.match(answer, /Cache-Control: no-cache/, target);
  }
});
