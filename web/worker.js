// The page's worker, one per chosen folder: it runs the converter or the
// check on the folder's pages as the page asks, one run at a time, each in
// a module of its own (createRozovurar, from the emscripten build, is put
// before this file when the page is assembled). One more worker, with no
// folder, reads the WordPress address the user types, as the programs read
// it.
//
// Messages in (paths relative to the folder's parent, "/"-separated):
//   {root, pages: [{path, bytes}], large: [{path, file}], others: [path],
//    directories: [path]}: the folder, first: the pages as the page read
//    them, those too large to hold (read on demand), every other file by
//    name, every directory;
//   {program: "rozovurar" | "rozovurar-check", site}: one run, given
//   --sitio <site> unless site is "";
//   {files: [{path, file}]}: the files a run asked for.
// Messages out, for each run:
//   {progress: "checking" | "categories" | "items", done, total};
//   {needs: [path]}: the run opened files the page has not sent (of the
//   others: an article link may name any file); it runs again once they
//   come;
//   {finished: {status, console, milliseconds, kinds?, exported?}}
//   (milliseconds: the program's own run) or {failed: message}.
// The address worker gets {readAddress: text, id} and answers
// {addressRead: {id, status, console}}: status 0 and the address as the
// programs write it, or the usage status and what is wrong with it.
"use strict";

const extractParent = "/extracto";
const exportPath = "/salida/export.xml";

// Progress messages, at most one every 50 ms but the last of each stage.
let lastProgress = 0;
function tellProgress(stage, done, total) {
  const now = performance.now();
  if (done < total && now - lastProgress < 50) return;
  lastProgress = now;
  postMessage({progress: stage, done, total});
}

// Makes `path` and the directories above it that `made` (those made so
// far in this file system) lacks.
function makeDirectories(FS, path, made) {
  if (made.has(path)) return;
  const slash = path.lastIndexOf("/");
  if (slash > 0) makeDirectories(FS, path.slice(0, slash), made);
  if (!FS.analyzePath(path).exists) FS.mkdir(path);
  made.add(path);
}

function newFileNode(FS, path) {
  const slash = path.lastIndexOf("/");
  return FS.createFile(path.slice(0, slash), path.slice(slash + 1), {}, true, false);
}

// A file read from its File only as the program reads it. One the browser
// cannot read fails to open, as an unreadable file does for the program.
function addFileReadOnDemand(FS, path, file) {
  const node = newFileNode(FS, path);
  Object.defineProperty(node, "usedBytes", {get: () => file.size});
  const operations = Object.assign({}, node.stream_ops);
  operations.open = () => {
    try {
      new FileReaderSync().readAsArrayBuffer(file.slice(0, 1));
    } catch (error) {
      throw new FS.ErrnoError(2);  // EACCES
    }
  };
  operations.read = (stream, buffer, offset, length, position) => {
    if (position >= file.size) return 0;
    const end = Math.min(file.size, position + length);
    const bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(position, end)));
    buffer.set(bytes, offset);
    return bytes.length;
  };
  node.stream_ops = operations;
}

// A file the page has not sent: it can be listed and looked up; opening
// it fails, and the run is asked for again with the file.
function addFileNotSent(FS, path, needed) {
  const node = newFileNode(FS, path);
  node.stream_ops = Object.assign({}, node.stream_ops, {
    open: () => {
      needed.add(path.slice(extractParent.length + 1));
      throw new FS.ErrnoError(29);  // EIO
    },
  });
}

// The pages are shared by every run's module: no program writes into the
// extract.
function placeFiles(FS, needed) {
  const made = new Set();
  for (const directory of folder.directories) makeDirectories(FS, extractParent + "/" + directory, made);
  const pathOf = (relative) => {
    const path = extractParent + "/" + relative;
    makeDirectories(FS, path.slice(0, path.lastIndexOf("/")), made);
    return path;
  };
  for (const entry of folder.pages) FS.writeFile(pathOf(entry.path), entry.bytes, {canOwn: true});
  for (const entry of folder.large) addFileReadOnDemand(FS, pathOf(entry.path), entry.file);
  for (const relative of folder.others) {
    const file = fetched.get(relative);
    if (file) {
      addFileReadOnDemand(FS, pathOf(relative), file);
    } else {
      addFileNotSent(FS, pathOf(relative), needed);
    }
  }
  makeDirectories(FS, "/salida", made);
}

// The export grows in memory: past 1 MiB emscripten's in-memory files grow
// by an eighth at a time, each time copied whole, so that a 200 MB export
// is copied some thirty times over; doubling copies it about twice.
function doubleWhenGrowing(FS) {
  const files = FS.root.mount.type;
  files.expandFileStorage = (node, wanted) => {
    const capacity = node.contents ? node.contents.length : 0;
    if (capacity >= wanted) return;
    const grown = new Uint8Array(Math.max(wanted, capacity * 2, 256));
    if (node.usedBytes > 0) grown.set(node.contents.subarray(0, node.usedBytes), 0);
    node.contents = grown;
  };
}

// A fresh module; its console bytes are gathered one by one, so that the
// converter's progress dots are seen as they come.
async function newModule(consoleBytes, onByte, extra) {
  return createRozovurar(Object.assign({
    noInitialRun: true,
    print: () => {},
    printErr: () => {},
    preRun: [(module) => module.FS.init(null, (byte) => {
      if (byte === null) return;
      consoleBytes.push(byte);
      if (onByte) onByte(byte);
    }, (byte) => {
      if (byte !== null) consoleBytes.push(byte);
    })],
  }, extra || {}));
}

// A program's console output, byte by byte (a check's report can run to
// megabytes).
class ConsoleBytes {
  constructor() {
    this.bytes = new Uint8Array(4096);
    this.length = 0;
  }
  push(byte) {
    if (this.length === this.bytes.length) {
      const grown = new Uint8Array(this.bytes.length * 2);
      grown.set(this.bytes);
      this.bytes = grown;
    }
    this.bytes[this.length++] = byte;
  }
  text() { return new TextDecoder().decode(this.bytes.subarray(0, this.length)); }
}

async function kindsTable() {
  const bytes = new ConsoleBytes();
  const module = await newModule(bytes);
  module.callMain(["tipos"]);
  return JSON.parse(bytes.text());
}

let folder = null;
const fetched = new Map();    // the other files sent so far, by path
let filesArrived = null;      // resolves a run waiting for {files}

async function runOnce(program, site, needed) {
  const bytes = new ConsoleBytes();
  let dots = 0, seenCategorizing = false, items = null;
  // programNames: the extract's layout and the converter's progress line,
  // as the program names them (put before this script when the page is
  // assembled); its folder and suffix are lower case, as Windows matches
  // them in any case.
  const categoryPages = folder.pages.filter((entry) => {
    const parts = entry.path.toLowerCase().split("/");
    return parts.length === 3 && parts[1] === programNames.categoryFolder &&
           parts[2].endsWith(programNames.categorySuffix);
  }).length;
  const onByte = program !== "rozovurar" ? null : (byte) => {
    // "Categorizando articulos..." then one dot per category page.
    if (byte !== 46 || items !== null) return;
    if (!seenCategorizing) {
      seenCategorizing = bytes.text().startsWith(programNames.categorizingLine);
      return;
    }
    ++dots;
    tellProgress("categories", dots, Math.max(dots, categoryPages));
  };
  const module = await newModule(bytes, onByte, {
    onItem: (index, total) => {
      items = index + 1;
      tellProgress("items", index + 1, total);
    },
  });
  placeFiles(module.FS, needed);
  doubleWhenGrowing(module.FS);
  if (program !== "rozovurar") postMessage({progress: "checking", done: 0, total: 1});

  const directory = extractParent + "/" + folder.root;
  const siteOption = site ? ["--sitio", site] : [];
  const args = program === "rozovurar" ? siteOption.concat([directory, exportPath])
                                       : ["--json"].concat(siteOption, [directory]);
  const started = performance.now();
  const status = module.callMain([program].concat(args));
  const finished = {status, console: bytes.text(), milliseconds: performance.now() - started};
  if (program === "rozovurar" && status === 0 && module.FS.analyzePath(exportPath).exists) {
    // Its bytes as they lie, handed over without a copy.
    const node = module.FS.lookupPath(exportPath).node;
    finished.exported = node.contents ? node.contents.subarray(0, node.usedBytes) : new Uint8Array(0);
  }
  return finished;
}

async function run(program, site) {
  let finished;
  for (;;) {
    const needed = new Set();
    finished = await runOnce(program, site, needed);
    if (needed.size === 0) break;
    const arrived = new Promise((resolve) => { filesArrived = resolve; });
    postMessage({needs: [...needed]});
    const before = fetched.size;
    for (const entry of await arrived) fetched.set(entry.path, entry.file);
    // Nothing more to give (files the browser could not give): the run
    // stands as it went, those files unopened.
    if (fetched.size === before) break;
  }
  if (program !== "rozovurar") finished.kinds = await kindsTable();
  postMessage({finished}, finished.exported ? [finished.exported.buffer] : []);
}

// What the programs make of an address given with --sitio.
async function readSite(given, id) {
  const bytes = new ConsoleBytes();
  const module = await newModule(bytes);
  const status = module.callMain(["sitio", given]);
  postMessage({addressRead: {id, status, console: bytes.text()}});
}

let runs = Promise.resolve();
self.onmessage = (event) => {
  const message = event.data;
  if (message.readAddress !== undefined) {
    runs = runs.then(() => readSite(message.readAddress, message.id))
               .catch((error) => postMessage({failed: String(error && error.message || error)}));
  } else if (!folder) {
    folder = message;
  } else if (message.files) {
    filesArrived(message.files);
  } else {
    runs = runs.then(() => run(message.program, message.site))
               .catch((error) => postMessage({failed: String(error && error.message || error)}));
  }
};
