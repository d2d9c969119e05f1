// The page: choose the extract's folder, show what the check says will
// arrive in WordPress, convert, hand over the export. Every run happens in
// a worker of its own (workerSource, put before this file when the page is
// assembled); nothing leaves the computer.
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

// ---- The address of the user's WordPress ----

// The address typed in step 1, which the check and the conversion then get
// with --sitio. The program reads it (the module's "sitio" command), so
// that the page takes what the programs take and says what they say.
const site = {
  given: "",       // the field's text last read, without the spaces around it
  read: Promise.resolve({given: "", address: "", problem: ""}),  // what the program made of it
  address: "",     // the address in use, as the programs write it; "" for none
  refused: false,  // whether the program refused the text last read
  worker: null,    // the worker that reads addresses, with no folder of its own
  asked: 0,
  answers: new Map(),  // the questions asked of it, by number
  timer: null,
};

function siteWorker() {
  if (site.worker) return site.worker;
  workerUrl = workerUrl || URL.createObjectURL(new Blob([workerSource], {type: "text/javascript"}));
  const worker = new Worker(workerUrl);
  const answerAll = (answer) => {
    for (const resolve of site.answers.values()) resolve(answer);
    site.answers.clear();
  };
  worker.onmessage = (event) => {
    if (event.data.failed) {
      answerAll({status: 2, console: "la página no pudo leer la dirección (" + event.data.failed + ")"});
      return;
    }
    const answer = event.data.addressRead;
    const resolve = site.answers.get(answer.id);
    site.answers.delete(answer.id);
    if (resolve) resolve(answer);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    site.worker = null;
    worker.terminate();
    answerAll({status: 2, console: "la página no pudo leer la dirección (" + (event.message || "error desconocido") + ")"});
  };
  site.worker = worker;
  return worker;
}

// What the program makes of `given`: {given, address, problem}.
function askProgram(given) {
  if (given === "") return Promise.resolve({given, address: "", problem: ""});
  const id = ++site.asked;
  return new Promise((resolve) => {
    site.answers.set(id, ({status, console: printed}) => {
      const text = printed.replace(/\n$/, "");
      resolve(status === 0 ? {given, address: text, problem: ""} : {given, address: "", problem: text});
    });
    siteWorker().postMessage({readAddress: given, id});
  });
}

// Reads the field, unless its text was read already; resolves to what the
// program made of it, once the page has acted on it.
function readSiteField() {
  const given = $("sitio").value.trim();
  if (given === site.given) return site.read;
  clearTimeout(site.timer);
  site.given = given;
  site.read = askProgram(given).then((answer) => {
    if (answer.given === site.given) useSite(answer);
    return answer;
  });
  return site.read;
}

function useSite(answer) {
  const field = $("sitio");
  const line = $("sitio-estado");
  if (answer.problem) {
    field.setAttribute("aria-invalid", "true");
    line.textContent = answer.problem;
    line.className = "aviso-mal";
  } else {
    field.removeAttribute("aria-invalid");
    line.textContent = answer.address ? `Se usará ${answer.address}. Las imágenes irán en ${uploadsOf(answer.address)} (paso 4).` : "";
    line.className = "aviso-bien";
  }
  $("pasos-sin-sitio").hidden = answer.address !== "";
  $("pasos-con-sitio").hidden = answer.address === "";
  $("direccion-subida").textContent = uploadsOf(answer.address);

  const changed = answer.address !== site.address || Boolean(answer.problem) !== site.refused;
  site.address = answer.address;
  site.refused = Boolean(answer.problem);
  if (!changed || !state.choice) return;
  // The report and the export told of another address.
  stopWorker();
  forgetExport();
  $("convertir").disabled = site.refused;
  if (site.refused) {
    waitForAddress();
  } else {
    runCheck();
  }
}

// Where the extract's upload folder goes on the site.
function uploadsOf(address) { return address + "/wp-content/uploads/rozovurar/"; }

// Nothing runs while the program refuses the address.
function waitForAddress() {
  state.report = "";
  $("guardar-informe").hidden = true;
  $("estado-comprobacion").hidden = true;
  $("informe").replaceChildren(element("p", "perdida", "Corrija la dirección de su WordPress (paso 1), o déjela vacía: " +
                                                       "la página no comprueba ni convierte con una dirección que no sirve."));
}

// The address is read once the user stops typing for a moment, or leaves
// the field.
function watchSite() {
  const field = $("sitio");
  field.addEventListener("input", () => {
    clearTimeout(site.timer);
    site.timer = setTimeout(readSiteField, 600);
  });
  field.addEventListener("change", readSiteField);
}

// ---- Runs ----

let workerUrl = null;

// The chosen folder's worker (see worker.js) and its run going on, if any:
// {program, onProgress, onEnd}. The worker gets the pages once they are
// read, each worker a copy of its own.
function folderWorker() {
  if (state.worker) return state.worker;
  workerUrl = workerUrl || URL.createObjectURL(new Blob([workerSource], {type: "text/javascript"}));
  const worker = new Worker(workerUrl);
  worker.onmessage = (event) => {
    if (state.worker !== worker) return;
    const message = event.data;
    if (message.needs) {
      worker.postMessage({files: message.needs.filter((path) => state.others.get(path))
                                              .map((path) => ({path, file: state.others.get(path)}))});
      return;
    }
    const run = state.running;
    if (!run) return;
    if (message.progress) {
      run.onProgress(message.progress, message.done, message.total);
      return;
    }
    state.running = null;
    run.onEnd(message);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    failRun(worker, event.message);
  };
  worker.onmessageerror = () => failRun(worker, "un mensaje del conversor no se pudo leer");
  state.worker = worker;
  return worker;
}

// The worker went wrong: its run ends, failed, and the next run gets a new
// worker.
function failRun(worker, why) {
  if (state.worker !== worker) return;
  const run = state.running;
  stopWorker();
  if (run) run.onEnd({failed: why || "error desconocido"});
}

function stopWorker() {
  if (state.worker) state.worker.terminate();
  state.worker = null;
  state.running = null;
}

// A run waits for the address being read too: one the program refuses
// stops the worker before the run begins (see useSite).
function startRun(program, onProgress, onEnd) {
  const fresh = !state.worker;
  const worker = folderWorker();
  state.running = {program, onProgress, onEnd};
  Promise.all([state.read, readSiteField()]).then(([read]) => {
    if (state.worker !== worker) return;
    if (fresh) {
      worker.postMessage({root: state.root, pages: read.pages, large: read.large, others: [...state.others.keys()],
                          directories: state.directories});
    }
    worker.postMessage({program, site: site.address});
  }).catch((error) => failRun(worker, error.message));
}

const stageNames = {
  reading: "Leyendo las páginas",
  checking: "Comprobando el extracto",
  categories: "Categorizando artículos (páginas de categoría)",
  items: "Guardando artículos",
};

function showProgress(bar, label, stage, done, total) {
  if (stage === "checking") {
    // No count to show: a bar that only says it is working.
    bar.removeAttribute("value");
    label.textContent = stageNames[stage] + "…";
    return;
  }
  bar.max = Math.max(total, 1);
  bar.value = done;
  label.textContent = `${stageNames[stage]}: ${done.toLocaleString("es-ES")} de ${total.toLocaleString("es-ES")}` +
                      (stage === "reading" ? (total === 1 ? " página" : " páginas") : "");
}

// What a run that could not finish says: the reason in Spanish, then the
// browser's own words.
function failureText(what, why) {
  const memory = /OOM|memory|Memory|allocation/.test(why);
  return what + (memory ? " el navegador se quedó sin memoria para esta carpeta. Pruebe con el programa de " +
                          "Windows o de Linux, que necesitan mucha menos."
                        : " algo falló en el navegador. Vuelva a elegir la carpeta; si se repite, pruebe con el " +
                          "programa de Windows o de Linux.") + ` (Detalle: ${why})`;
}

// ---- The check ----

function runCheck() {
  const report = $("informe");
  report.replaceChildren(element("p", "", "Comprobando el extracto…"));
  $("guardar-informe").hidden = true;
  $("estado-comprobacion").hidden = false;
  startRun("rozovurar-check",
           (stage, done, total) => showProgress($("barra-comprobacion"), $("etapa-comprobacion"), stage, done, total),
           (message) => {
             $("estado-comprobacion").hidden = true;
             if (message.failed) {
               report.replaceChildren(element("p", "perdida", failureText("La comprobación no pudo terminar:", message.failed)));
               return;
             }
             const {status, console: printed, kinds} = message.finished;
             let parsed = null;
             try {
               parsed = JSON.parse(printed);
             } catch (error) {
               report.replaceChildren(element("p", "perdida", `La comprobación terminó con el estado ${status}:`),
                                      element("pre", "consola", printed));
               return;
             }
             state.report = printed;
             $("guardar-informe").hidden = false;
             showReport(report, parsed, kinds);
           });
}

function showReport(container, report, kinds) {
  container.replaceChildren();
  const s = report.summary;
  container.append(element("p", "resumen",
      `${plural(s.categories, "página de categoría", "páginas de categoría")}, ` +
      `${plural(s.blocks, "bloque de artículo", "bloques de artículo")}, ${plural(s.posts, "entrada", "entradas")}, ` +
      `${plural(s.comments, "comentario", "comentarios")}, ${plural(s.tags, "etiqueta distinta", "etiquetas distintas")}.`));

  const losses = report.findings.filter((finding) => finding.loss).length;
  const notices = report.findings.length - losses;
  const verdict = element("p", "veredicto");
  if (losses || report.stop) {
    verdict.classList.add("perdida");
    verdict.textContent = "Al convertir se perdería algo: lea lo que se indica abajo antes de importar.";
  } else {
    verdict.classList.add("bien");
    verdict.textContent = "Todo llegaría a WordPress" +
        (notices ? `; ${plural(notices, "aviso que conviene leer", "avisos que conviene leer")}.` : ".");
  }
  container.append(verdict);

  if (report.stop) {
    const stop = element("div", "parada");
    stop.append(element("h3", "", "El conversor se detendría"));
    const where = report.stop.file + (report.stop.article ? `, artículo «${report.stop.article}»` : "");
    stop.append(element("p", "", `En ${where}, con «Error: ${report.stop.message}». No se podría descargar ` +
                                 "ninguna exportación hasta resolverlo."));
    container.append(stop);
  }
  container.append(element("p", "", `Pérdidas: ${losses.toLocaleString("es-ES")}. ` +
                                    `Avisos: ${notices.toLocaleString("es-ES")}.`));

  for (const kind of kinds) {
    const found = report.findings.filter((finding) => finding.kind === kind.kind);
    if (found.length === 0) continue;
    const group = element("details", "grupo " + (kind.loss ? "perdida" : "aviso"));
    group.dataset.kind = kind.kind;
    group.open = found.length <= 50;
    const summary = element("summary");
    summary.append(element("span", "etiqueta", kind.loss ? "Pérdida" : "Aviso"), " ",
                   element("strong", "", kind.heading), ` (${kind.kind}): `,
                   element("span", "cuenta", found.length.toLocaleString("es-ES")));
    group.append(summary, element("p", "descripcion", kind.description));
    const table = element("table");
    const head = element("tr");
    head.append(element("th", "", "Fichero"), element("th", "", "Artículo"), element("th", "", "Detalle"));
    table.append(head);
    for (const finding of found) {
      const row = element("tr", "hallazgo");
      row.append(element("td", "fichero", finding.file), element("td", "articulo", finding.article),
                 element("td", "detalle", finding.detail));
      table.append(row);
    }
    group.append(table);
    container.append(group);
  }
}

// ---- The conversion ----

function forgetExport() {
  if (state.exportUrl) URL.revokeObjectURL(state.exportUrl);
  state.exportUrl = null;
  $("descarga").hidden = true;
  $("consola").hidden = true;
  $("estado-conversion").hidden = true;
}

// The conversion does not wait for the check: a check still going on is
// stopped, and run again once the conversion is over. It waits for the
// address typed last: one the program refuses converts nothing.
async function runConversion() {
  const answer = await readSiteField();
  if (answer.problem || answer.given !== site.given || !state.choice) return;
  const checkAgain = state.running !== null;
  if (checkAgain) {
    stopWorker();
    $("estado-comprobacion").hidden = true;
    $("informe").replaceChildren(element("p", "", "La comprobación seguirá cuando termine la conversión."));
  }
  forgetExport();
  $("convertir").disabled = true;
  $("estado-conversion").hidden = false;
  startRun("rozovurar",
           (stage, done, total) => showProgress($("barra-conversion"), $("etapa-conversion"), stage, done, total),
           (message) => {
             $("convertir").disabled = false;
             $("estado-conversion").hidden = true;
             if (checkAgain) runCheck();
             const printed = $("consola");
             printed.hidden = false;
             if (message.failed) {
               printed.textContent = failureText("La conversión no pudo terminar:", message.failed);
               printed.className = "consola perdida";
               return;
             }
             const {status, console: text, exported, milliseconds} = message.finished;
             printed.textContent = text + (status === 0 ? "" : `\n(estado de salida ${status})`);
             printed.className = "consola " + (status === 0 ? "bien" : "perdida");
             if (status !== 0 || !exported) return;
             state.exportUrl = URL.createObjectURL(new Blob([exported], {type: "application/xml"}));
             const link = $("enlace-descarga");
             link.href = state.exportUrl;
             link.download = state.root + ".xml";
             link.textContent = `Descargar ${state.root}.xml (${megabytes(exported.byteLength)})`;
             const seconds = milliseconds / 1000;
             $("duracion").textContent = `Convertido en ${seconds.toLocaleString("es-ES", {maximumFractionDigits: 1})} s.`;
             $("duracion").dataset.milliseconds = String(Math.round(milliseconds));
             $("descarga").hidden = false;
             performance.mark("descarga-lista");
           });
}

function saveReport() {
  const url = URL.createObjectURL(new Blob([state.report], {type: "application/json"}));
  const link = element("a");
  link.href = url;
  link.download = state.root + "-informe.json";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

watchChoosing();
watchSite();
$("convertir").addEventListener("click", runConversion);
$("guardar-informe").addEventListener("click", saveReport);
