// The page's worker, one per chosen folder: it reads the folder's pages
// once, then runs the converter or the check on them as the page asks, one
// run at a time, each in a module of its own (createRozovurar, from the
// emscripten build, is put before this file when the page is assembled).
//
// Messages in:  first the folder, {root, files: [{path, file}], directories:
//               [path]}, paths relative to the folder's parent,
//               "/"-separated; then one {program: "rozovurar" |
//               "rozovurar-check"} per run.
// Messages out: {bytes} (the folder's size), then for each run
//               {progress: "reading" | "categories" | "items", done, total}
//               and {finished: {status, console, milliseconds, kinds?,
//               exported?}} (milliseconds: the program's run) or
//               {failed: message}.
"use strict";

const extractParent = "/extracto";
const exportPath = "/salida/export.xml";

// Pages are read into memory before the run, every other file (the images
// under upload/ above all) only if the program reads it: its name and size
// come from the File. A page this large is read on demand too.
const largestCopiedPage = 16 * 1024 * 1024;

function isPage(path) {
  const parts = path.split("/");
  if (parts.length > 2 && parts[1].toLowerCase() === "upload") return false;
  return /\.html?$/i.test(parts[parts.length - 1]);
}

// Progress messages, at most one every 50 ms but the last of each stage.
let lastProgress = 0;
function tellProgress(stage, done, total) {
  const now = performance.now();
  if (done < total && now - lastProgress < 50) return;
  lastProgress = now;
  postMessage({progress: stage, done, total});
}

// Pages are read a batch at a time, as one Blob of many files: a read
// costs a round trip to the browser, whatever its size.
const batchBytes = 8 * 1024 * 1024;

async function readPages(files) {
  const wanted = files.filter((entry) => isPage(entry.path) && entry.file.size <= largestCopiedPage);
  const total = wanted.reduce((sum, entry) => sum + entry.file.size, 0);
  const batches = [];
  for (let first = 0; first < wanted.length;) {
    let last = first, bytes = 0;
    while (last < wanted.length && (last === first || bytes + wanted[last].file.size <= batchBytes)) {
      bytes += wanted[last++].file.size;
    }
    batches.push(wanted.slice(first, last));
    first = last;
  }
  const pages = new Map();
  let done = 0, next = 0;
  const reader = async () => {
    while (next < batches.length) {
      const batch = batches[next++];
      const bytes = new Uint8Array(await new Blob(batch.map((entry) => entry.file)).arrayBuffer());
      let offset = 0;
      for (const entry of batch) {
        pages.set(entry.path, bytes.subarray(offset, offset + entry.file.size));
        offset += entry.file.size;
      }
      done += offset;
      tellProgress("reading", done, total);
    }
  };
  await Promise.all(Array.from({length: 4}, reader));
  tellProgress("reading", total, total);
  return pages;
}

function makeDirectories(FS, path) {
  let at = "";
  for (const part of path.split("/")) {
    if (!part) continue;
    at += "/" + part;
    if (!FS.analyzePath(at).exists) FS.mkdir(at);
  }
}

// A file read from its File only when the program reads it.
function addFileReadOnDemand(FS, path, file) {
  const slash = path.lastIndexOf("/");
  const node = FS.createFile(path.slice(0, slash), path.slice(slash + 1), {}, true, false);
  Object.defineProperty(node, "usedBytes", {get: () => file.size});
  const operations = Object.assign({}, node.stream_ops);
  operations.read = (stream, buffer, offset, length, position) => {
    if (position >= file.size) return 0;
    const end = Math.min(file.size, position + length);
    const bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(position, end)));
    buffer.set(bytes, offset);
    return bytes.length;
  };
  node.stream_ops = operations;
}

function placeFiles(FS, message, pages) {
  for (const directory of message.directories) makeDirectories(FS, extractParent + "/" + directory);
  for (const entry of message.files) {
    const path = extractParent + "/" + entry.path;
    makeDirectories(FS, path.slice(0, path.lastIndexOf("/")));
    const bytes = pages.get(entry.path);
    if (bytes) {
      FS.writeFile(path, bytes, {canOwn: true});
    } else {
      addFileReadOnDemand(FS, path, entry.file);
    }
  }
  makeDirectories(FS, "/salida");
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

function decode(bytes) { return new TextDecoder().decode(new Uint8Array(bytes)); }

async function kindsTable() {
  const bytes = [];
  const module = await newModule(bytes);
  module.callMain(["tipos"]);
  return JSON.parse(decode(bytes));
}

let folder = null;
let pages = null;  // read at the first run, kept for the next

async function run(program) {
  if (!pages) pages = await readPages(folder.files);
  const bytes = [];
  let dots = 0, seenCategorizing = false, items = null;
  const categoryPages = folder.files.filter((entry) => /^[^/]+\/temas\/[^/]*\.php\.htm$/i.test(entry.path)).length;
  const onByte = program !== "rozovurar" ? null : (byte) => {
    // "Categorizando articulos..." then one dot per category page.
    if (byte !== 46 || items !== null) return;
    if (!seenCategorizing) {
      seenCategorizing = decode(bytes).startsWith("Categorizando articulos...");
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
  placeFiles(module.FS, folder, pages);

  const directory = extractParent + "/" + folder.root;
  const args = program === "rozovurar" ? [directory, exportPath] : ["--json", directory];
  const started = performance.now();
  const status = module.callMain([program].concat(args));
  const finished = {status, console: decode(bytes), milliseconds: performance.now() - started};
  if (program === "rozovurar") {
    if (status === 0 && module.FS.analyzePath(exportPath).exists) {
      // A copy of its own, handed over whole.
      finished.exported = module.FS.readFile(exportPath).buffer;
    }
  } else {
    finished.kinds = await kindsTable();
  }
  postMessage({finished}, finished.exported ? [finished.exported] : []);
}

let runs = Promise.resolve();
self.onmessage = (event) => {
  if (!folder) {
    folder = event.data;
    // A File's size costs the page's thread a wait on the disk, not this one.
    postMessage({bytes: folder.files.reduce((sum, entry) => sum + entry.file.size, 0)});
    return;
  }
  const program = event.data.program;
  runs = runs.then(() => run(program)).catch((error) => postMessage({failed: String(error && error.message || error)}));
};
