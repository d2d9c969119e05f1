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
