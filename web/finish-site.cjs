// The last step of the web build (scripts/build-web runs it): gives the site in SITE_FOLDER its
// version, a digest of every file, and writes the build's list of files (names, sizes, types and
// SHA-256) into the page, for its progress bar, and into the service worker, which keeps exactly
// those bytes for offline play. The page and the service worker come from web/ each time, so the
// step can run again on the same folder.
//
//   node web/finish-site.cjs SITE_FOLDER
"use strict";
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const { kTypes } = require("./serve.cjs");
// What the page needs, besides itself; the manifest and its icons where the build made them.
const kFiles = ["lampfall.js", "lampfall.wasm", "lampfall.data", "lampfall.webmanifest", "icon-192.png", "icon-512.png"];
const kPlaceholder = "/*@site@*/null";

function describe(name, bytes) {
  return {
    bytes: bytes.length,
    type: kTypes[path.extname(name)],
    sha256: crypto.createHash("sha256").update(bytes).digest("hex"),
  };
}

// Writes a template from web/ into the site with the list in place of its placeholder.
function fillIn(template, target, list) {
  const text = fs.readFileSync(path.join(__dirname, template), "utf8");
  if (!text.includes(kPlaceholder)) throw new Error(`web/${template} has no ${kPlaceholder}`);
  const filled = text.replace(kPlaceholder, () => JSON.stringify(list));
  fs.writeFileSync(target, filled);
  return Buffer.from(filled);
}

function finish(site) {
  const files = {};
  for (const name of kFiles) {
    const file = path.join(site, name);
    if (fs.existsSync(file)) files[name] = describe(name, fs.readFileSync(file));
  }
  // The version is the files' and the templates' digest: any change to what is served is a new one.
  const version = crypto.createHash("sha256");
  for (const [name, file] of Object.entries(files)) version.update(`${name} ${file.sha256}\n`);
  for (const template of ["index.html", "sw.js"]) version.update(fs.readFileSync(path.join(__dirname, template)));
  const list = { version: version.digest("hex").slice(0, 16), files };

  const page = fillIn("index.html", path.join(site, "index.html"), list);
  fillIn("sw.js", path.join(site, "sw.js"), {
    version: list.version,
    files: { "index.html": describe("index.html", page), ...files },
  });
  return list;
}

module.exports = { finish };

if (require.main === module) {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, "lampfall.wasm"))) {
    console.error("finish-site: usage: node web/finish-site.cjs SITE_FOLDER (the folder holds lampfall.wasm)");
    process.exit(2);
  }
  console.log(`finish-site: version ${finish(site).version}`);
}
