// The page: choose the extract's folder, show what the check says will
// arrive in WordPress, convert, hand over the export. Every run happens in
// a worker of its own (workerSource, put before this file when the page is
// assembled); nothing leaves the computer. Here what the parts share; the
// other page_*.js follow it in the order scripts/assemble-page.py gives.
"use strict";

const $ = (id) => document.getElementById(id);

const state = {
  root: "",        // the folder's name
  files: [],       // [{path, file}], path "/"-separated, the folder's name first
  pages: [],       // those the program reads (see isPage)
  others: new Map(), // the rest, by path: sent to the worker only if a run opens one
  read: null,      // resolves to the pages read: {pages: [{path, bytes}], large: [{path, file}]}
  directories: [], // every directory seen, empty ones too when the folder was dropped
  report: "",      // the check's JSON report, as it printed it
  exportUrl: null,
  worker: null,
  running: null,
  choice: null,    // what the page says of the folder
};

// Every worker runs workerSource, from one address made once.
let workerUrl = null;
function newWorker() {
  workerUrl = workerUrl || URL.createObjectURL(new Blob([workerSource], {type: "text/javascript"}));
  return new Worker(workerUrl);
}

// Names as macOS may give them (decomposed) are read in their composed form,
// as the extract's pages name them.
function composed(path) { return path.normalize("NFC"); }

// The pages are what the program reads: the .htm and .html files outside
// the folder's upload/, and every file under its temas/, where the check
// looks for article blocks in those that are not category pages. The
// images in upload/ are never read. The page reads the pages itself, since
// a File's size, or a File handed to the worker, costs the browser a look
// at the disk; the other files are named only. programNames: the
// extract's layout as the program names it (put before this script when
// the page is assembled).
function isPage(path) {
  const parts = path.split("/");
  const folder = parts.length > 2 ? parts[1].toLowerCase() : "";
  if (folder === programNames.uploadFolder) return false;
  return folder === programNames.categoryFolder || /\.html?$/i.test(parts[parts.length - 1]);
}

function megabytes(bytes) {
  if (bytes < 1024 * 1024) return Math.ceil(bytes / 1024).toLocaleString("es-ES") + " KB";
  return (bytes / (1024 * 1024)).toLocaleString("es-ES", {maximumFractionDigits: 1}) + " MB";
}

function plural(count, one, many) { return count.toLocaleString("es-ES") + " " + (count === 1 ? one : many); }

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}
