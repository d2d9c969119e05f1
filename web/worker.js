// The page's worker, one per chosen folder: it reads the folder's pages
// once, then runs the converter or the check on them as the page asks, one
// run at a time, each in a module of its own (createRozovurar, from the
// emscripten build, is put before this file when the page is assembled).
//
// Messages in (paths relative to the folder's parent, "/"-separated):
//   {pages: [{path, file}]}, as many as the page sends, then
//   {root, others: [path], directories: [path]}: the folder is complete;
//   {program: "rozovurar" | "rozovurar-check"}: one run;
//   {files: [{path, file}]}: the files a run asked for.
// Messages out, for each run:
//   {progress: "reading" | "categories" | "items", done, total};
//   {needs: [path]}: the run opened files the page has not sent (of the
//   others: an article link may name any file); it runs again once they
//   come;
//   {finished: {status, console, milliseconds, kinds?, exported?}}
//   (milliseconds: the program's own run) or {failed: message}.
"use strict";

const extractParent = "/extracto";
const exportPath = "/salida/export.xml";

// A page larger than this is read on demand, as the program reads it.
const largestCopiedPage = 16 * 1024 * 1024;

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
  const wanted = files.filter((entry) => entry.file.size <= largestCopiedPage);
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

function newFileNode(FS, path) {
  const slash = path.lastIndexOf("/");
  return FS.createFile(path.slice(0, slash), path.slice(slash + 1), {}, true, false);
}

// A file read from its File only as the program reads it.
function addFileReadOnDemand(FS, path, file) {
  const node = newFileNode(FS, path);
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

function placeFiles(FS, pages, fetched, needed) {
  for (const directory of folder.directories) makeDirectories(FS, extractParent + "/" + directory);
  const place = (relative, file) => {
    const path = extractParent + "/" + relative;
    makeDirectories(FS, path.slice(0, path.lastIndexOf("/")));
    const bytes = pages.get(relative);
    if (bytes) {
      FS.writeFile(path, bytes, {canOwn: true});
    } else if (file) {
      addFileReadOnDemand(FS, path, file);
    } else {
      addFileNotSent(FS, path, needed);
    }
  };
  for (const entry of folder.pages) place(entry.path, entry.file);
  for (const path of folder.others) place(path, fetched.get(path));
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

const folder = {pages: [], root: null, others: [], directories: []};
let pages = null;             // read at the first run, kept for the next
const fetched = new Map();    // the other files sent so far, by path
let filesArrived = null;      // resolves a run waiting for {files}

async function runOnce(program, needed) {
  const bytes = [];
  let dots = 0, seenCategorizing = false, items = null;
  const categoryPages = folder.pages.filter((entry) => /^[^/]+\/temas\/[^/]*\.php\.htm$/i.test(entry.path)).length;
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
  placeFiles(module.FS, pages, fetched, needed);

  const directory = extractParent + "/" + folder.root;
  const args = program === "rozovurar" ? [directory, exportPath] : ["--json", directory];
  const started = performance.now();
  const status = module.callMain([program].concat(args));
  const finished = {status, console: decode(bytes), milliseconds: performance.now() - started};
  if (program === "rozovurar" && status === 0 && module.FS.analyzePath(exportPath).exists) {
    // A copy of its own, handed over whole.
    finished.exported = module.FS.readFile(exportPath).buffer;
  }
  return finished;
}

async function run(program) {
  if (!pages) pages = await readPages(folder.pages);
  for (;;) {
    const needed = new Set();
    const finished = await runOnce(program, needed);
    if (needed.size === 0) {
      if (program !== "rozovurar") finished.kinds = await kindsTable();
      postMessage({finished}, finished.exported ? [finished.exported] : []);
      return;
    }
    const arrived = new Promise((resolve) => { filesArrived = resolve; });
    postMessage({needs: [...needed]});
    const before = fetched.size;
    for (const entry of await arrived) fetched.set(entry.path, entry.file);
    if (fetched.size === before) {
      // Nothing more to give: the run stands as it went.
      postMessage({finished});
      return;
    }
  }
}

let runs = Promise.resolve();
self.onmessage = (event) => {
  const message = event.data;
  if (message.pages) {
    folder.pages.push(...message.pages);
  } else if (message.root !== undefined) {
    Object.assign(folder, {root: message.root, others: message.others, directories: message.directories});
  } else if (message.files) {
    filesArrived(message.files);
  } else {
    runs = runs.then(() => run(message.program))
               .catch((error) => postMessage({failed: String(error && error.message || error)}));
  }
};
