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
  const worker = newWorker();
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
