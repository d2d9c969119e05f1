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
