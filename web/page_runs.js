// ---- Runs ----

// The chosen folder's worker (see worker.js) and its run going on, if any:
// {program, onProgress, onEnd}. The worker gets the pages once they are
// read, each worker a copy of its own.
function folderWorker() {
  if (state.worker) return state.worker;
  const worker = newWorker();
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
