// ---- Choosing the folder ----

function chooseFiles(root, files, directories) {
  performance.mark("carpeta-elegida");
  if (!root || files.length === 0) {
    refuseChoice("La carpeta elegida está vacía, o el navegador no ha dejado leerla.");
    return;
  }
  state.root = root;
  state.files = files;
  const page = (entry) => entry.file && isPage(entry.path);
  state.pages = files.filter(page);
  state.others = new Map(files.filter((entry) => !page(entry)).map((entry) => [entry.path, entry.file]));
  state.directories = directories;
  state.report = "";
  stopWorker();
  forgetExport();
  $("convertir").disabled = site.refused;
  const isCategoryFolder = (name) => name !== undefined && name.toLowerCase() === programNames.categoryFolder;
  const hasTemas = files.some((entry) => entry.path.split("/").length > 2 &&
                                          isCategoryFolder(entry.path.split("/")[1])) ||
                   directories.some((path) => isCategoryFolder(path.split("/")[1]));
  state.choice = {
    files: `Carpeta «${root}»: ${plural(files.length, "fichero", "ficheros")}`,
    verdict: hasTemas ? "Tiene una carpeta temas: parece un extracto de Vorquia."
                      : "No tiene carpeta temas: no parece un extracto de Vorquia (¿ha elegido la carpeta de dentro?).",
    tone: hasTemas ? "bien" : "mal",
  };
  showFolder("");
  state.read = readPages(state.choice);
  if (site.refused) {
    waitForAddress();
  } else {
    runCheck();
  }
  measureFolder(state.choice);
}

// Larger pages are read on demand, as the program reads them.
const largestHeldPage = 16 * 1024 * 1024;

// The page's bytes, or null past largestHeldPage or when the browser
// cannot read it. Read as a stream, so that no more than that is ever
// held; asking a File its size first would cost a look at the disk.
async function readPage(file) {
  try {
    const reader = file.stream().getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      size += value.length;
      if (size > largestHeldPage) {
        await reader.cancel();
        return null;
      }
    }
    if (chunks.length === 1) return chunks[0];
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  } catch (error) {
    return null;
  }
}

// Many reads at once: each waits on the browser, not on the page.
async function readPages(choice) {
  const pages = [], large = [];
  let next = 0, done = 0;
  const reader = async () => {
    while (next < state.pages.length && state.choice === choice) {
      const entry = state.pages[next++];
      const bytes = await readPage(entry.file);
      if (bytes) {
        pages.push({path: entry.path, bytes});
      } else {
        large.push(entry);
      }
      ++done;
      if (state.running && state.choice === choice) state.running.onProgress("reading", done, state.pages.length);
    }
  };
  await Promise.all(Array.from({length: 32}, reader));
  return {pages, large};
}

// The folder's size, while no run goes on: each File's size is a look at
// the disk, done a few at a time so that the page stays responsive.
async function measureFolder(choice) {
  let bytes = 0;
  for (let i = 0; i < state.files.length; ++i) {
    if (state.files[i].file) bytes += state.files[i].file.size;
    if (i % 100 === 99) {
      do {
        await new Promise((resolve) => setTimeout(resolve, state.running ? 200 : 0));
        if (state.choice !== choice) return;
      } while (state.running);
    }
  }
  showFolder(megabytes(bytes));
}

// A choice that gives no folder: nothing of an earlier one stays usable.
function refuseChoice(text) {
  stopWorker();
  forgetExport();
  state.choice = null;
  state.report = "";
  $("convertir").disabled = true;
  $("guardar-informe").hidden = true;
  $("estado-comprobacion").hidden = true;
  $("informe").replaceChildren(element("p", "", "Elija una carpeta: la página le dirá qué llegaría a WordPress y qué no."));
  showChoice(text, "mal");
}

function showFolder(size) {
  const choice = state.choice;
  showChoice(choice.files + (size ? ", " + size : "") + ". " + choice.verdict, choice.tone);
}

function showChoice(text, tone) {
  const line = $("eleccion");
  line.textContent = text;
  line.className = "aviso-" + tone;
}

// A file's path in the folder. A name may hold a backslash, as Linux
// allows: the browser's relative path gives it as a "/", the file's name
// keeps it, and the program is to find it as the Linux build does.
function pathInFolder(file) {
  const path = file.webkitRelativePath || file.name;
  const asGiven = file.name.replace(/\\/g, "/");
  if (asGiven === file.name || !path.endsWith("/" + asGiven)) return path;
  return path.slice(0, path.length - asGiven.length) + file.name;
}

function fromInput(input) {
  const files = [];
  let root = "";
  for (const file of input.files) {
    const path = composed(pathInFolder(file));
    root = root || path.split("/")[0];
    files.push({path, file});
  }
  return {root, files};
}

// A dropped folder: its entries, walked; empty directories are kept.
async function fromDrop(entry) {
  const files = [], directories = [];
  // One the browser cannot give (a broken link) is named, and fails to open.
  const fileOf = (fileEntry) => new Promise((resolve) => fileEntry.file(resolve, () => resolve(null)));
  const childrenOf = (directoryEntry) => new Promise((resolve, reject) => {
    const reader = directoryEntry.createReader(), children = [];
    const more = () => reader.readEntries((batch) => {
      if (batch.length === 0) return resolve(children);
      children.push(...batch);
      more();
    }, reject);
    more();
  });
  const pathOf = (anyEntry) => composed(anyEntry.fullPath.replace(/^\//, ""));
  const walk = async (directoryEntry) => {
    directories.push(pathOf(directoryEntry));
    const children = await childrenOf(directoryEntry);
    // A File costs a look at the disk: all of a directory's at once.
    const own = children.filter((child) => !child.isDirectory);
    const got = await Promise.all(own.map(fileOf));
    own.forEach((child, i) => files.push({path: pathOf(child), file: got[i]}));
    for (const child of children) {
      if (child.isDirectory) await walk(child);
    }
  };
  await walk(entry);
  return {root: composed(entry.name), files, directories};
}

function watchChoosing() {
  $("carpeta").addEventListener("change", (event) => {
    const chosen = fromInput(event.target);
    chooseFiles(chosen.root, chosen.files, []);
  });
  const zone = $("zona");
  for (const name of ["dragenter", "dragover"]) {
    zone.addEventListener(name, (event) => {
      event.preventDefault();
      zone.classList.add("encima");
    });
  }
  zone.addEventListener("dragleave", () => zone.classList.remove("encima"));
  // A drop takes a while to walk: a choice made meanwhile wins.
  let drops = 0;
  zone.addEventListener("drop", async (event) => {
    event.preventDefault();
    zone.classList.remove("encima");
    const item = event.dataTransfer.items && event.dataTransfer.items[0];
    const entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
    if (!entry || !entry.isDirectory) {
      refuseChoice("Suelte aquí la carpeta del extracto, no un fichero.");
      return;
    }
    const drop = ++drops;
    const chosenBefore = state.choice;
    showChoice("Leyendo la carpeta…", "bien");
    let chosen;
    try {
      chosen = await fromDrop(entry);
    } catch (error) {
      if (drop === drops && state.choice === chosenBefore) {
        refuseChoice("El navegador no ha dejado leer la carpeta (" + error.message + ").");
      }
      return;
    }
    if (drop === drops && state.choice === chosenBefore) chooseFiles(chosen.root, chosen.files, chosen.directories);
  });
}
