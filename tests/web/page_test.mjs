// The browser page (build-web/rozovurar.html) in Debian's Chromium, opened
// from file:// as a user opens it, each folder chosen on its folder input.
// Every export downloaded must be byte for byte the Linux build's (build/)
// run in the same time zone, and with --sitio when the page's WordPress
// address is filled; every report shown must name what the Linux check's
// JSON names; a run that fails must offer no download; and the page must
// make no network request at all.
//
// usage: node tests/web/page_test.mjs   (after scripts/build-web.sh and a
// Linux build in build/). Screenshots go to build-web/test-output/.
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// ROZOVURAR_PAGE: another copy of the page to test, such as the one in the
// Windows download.
const pageUrl = "file://" + path.resolve(process.env.ROZOVURAR_PAGE || path.join(source, "build-web/rozovurar.html"));
const linux = {converter: path.join(source, "build/rozovurar"), check: path.join(source, "build/rozovurar-check")};
const output = path.join(source, "build-web/test-output");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "rozovurar-page-"));
const zones = ["Europe/Madrid", "America/Santiago", "UTC"];

// ---- Extracts ----

function copyTree(from, to, rename = (name) => name) {
  fs.mkdirSync(to, {recursive: true});
  for (const entry of fs.readdirSync(from, {withFileTypes: true})) {
    const target = path.join(to, rename(entry.name));
    if (entry.isDirectory()) {
      copyTree(path.join(from, entry.name), target, rename);
    } else {
      fs.copyFileSync(path.join(from, entry.name), target);
    }
  }
}

function sample(name) {
  const directory = path.join(scratch, name);
  copyTree(path.join(source, "examples/blog"), directory);
  return directory;
}

function generated(name, articles) {
  const directory = path.join(scratch, name);
  const made = spawnSync("python3", [path.join(source, "bench/make_extract.py"), directory, "--articles",
                                     String(articles), "--comments", "3", "--seed", "24", "--images"]);
  assert.equal(made.status, 0, String(made.stderr));
  return directory;
}

// ---- The Linux build ----

function runLinux(program, args, zone) {
  const run = spawnSync(program, args, {env: {...process.env, TZ: zone}, maxBuffer: 1 << 30});
  return {status: run.status, console: run.stdout.toString("utf8")};
}

// site: the address given with --sitio, "" for none.
function siteOption(site) { return site ? ["--sitio", site] : []; }

function linuxExport(directory, zone, site = "") {
  const file = path.join(scratch, "linux.xml");
  fs.rmSync(file, {force: true});
  const run = runLinux(linux.converter, [...siteOption(site), directory, file], zone);
  return {...run, bytes: run.status === 0 ? fs.readFileSync(file) : null};
}

// ---- The page ----

let browser;
const failures = [];

async function openPage(zone) {
  const context = await browser.newContext({acceptDownloads: true, timezoneId: zone, viewport: {width: 1100, height: 900}});
  const page = await context.newPage();
  const trouble = [];
  context.on("request", (request) => {
    if (!/^(file|blob|data):/.test(request.url())) trouble.push("network request: " + request.url());
  });
  page.on("pageerror", (error) => trouble.push("page error: " + error.message));
  page.on("console", (message) => {
    if (message.type() === "error") trouble.push("console error: " + message.text());
  });
  await page.goto(pageUrl);
  return {page, context, trouble};
}

async function choose(page, directory) {
  await page.setInputFiles("#carpeta", directory);
  await page.waitForSelector("#informe .veredicto, #informe .perdida", {timeout: 120000});
}

// The report as shown: each finding's kind, file, article and detail.
async function shownFindings(page) {
  return page.$$eval("#informe details.grupo", (groups) => groups.flatMap((group) =>
    [...group.querySelectorAll("tr.hallazgo")].map((row) => ({
      kind: group.dataset.kind,
      file: row.querySelector(".fichero").textContent,
      article: row.querySelector(".articulo").textContent,
      detail: row.querySelector(".detalle").textContent,
    }))));
}

function inKindOrder(findings, kinds) {
  const order = new Map(kinds.map((kind, i) => [kind, i]));
  return findings.map((finding, i) => ({finding, i}))
      .sort((a, b) => order.get(a.finding.kind) - order.get(b.finding.kind) || a.i - b.i)
      .map(({finding}) => ({kind: finding.kind, file: finding.file, article: finding.article, detail: finding.detail}));
}

async function expectReportAsLinux(page, directory, zone, what, site = "") {
  const expected = runLinux(linux.check, ["--json", ...siteOption(site), directory], zone);
  const report = JSON.parse(expected.console);
  const kinds = await page.$$eval("#informe details.grupo", (groups) => groups.map((group) => group.dataset.kind));
  const allKinds = [...new Set([...kinds, ...report.findings.map((finding) => finding.kind)])];
  assert.deepEqual(await shownFindings(page), inKindOrder(report.findings, allKinds), what + ": findings shown");
  const summary = (await page.textContent("#informe .resumen")).replace(/\./g, "");
  const shownCounts = [...summary.matchAll(/(\d+) (?:página|bloque|entrada|comentario|etiqueta)/g)].map((m) => Number(m[1]));
  const s = report.summary;
  assert.deepEqual(shownCounts, [s.categories, s.blocks, s.posts, s.comments, s.tags], what + ": " + summary);
  const lossShown = await page.$eval("#informe .veredicto", (node) => node.classList.contains("perdida"));
  assert.equal(lossShown, expected.status === 1, what + ": the verdict");
  assert.equal(await page.$("#informe .parada") !== null, report.stop !== null, what + ": the stop");
  if (report.stop) {
    const stop = await page.textContent("#informe .parada");
    assert.ok(stop.includes(report.stop.file) && stop.includes(report.stop.message), what + ": " + stop);
  }
  // Each kind shown says what it means.
  const described = await page.$$eval("#informe details.grupo .descripcion", (nodes) => nodes.every((n) => n.textContent.length > 20));
  assert.ok(described, what + ": every kind shown has its description");
  // The report saved as JSON is the check's own.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#guardar-informe")]);
  assert.equal(fs.readFileSync(await download.path(), "utf8"), expected.console, what + ": the saved report");
  return report;
}

async function convert(page) {
  await page.click("#convertir");
  await page.waitForSelector("#descarga:not([hidden]), #consola.perdida", {timeout: 300000});
  return {
    console: await page.textContent("#consola"),
    offered: await page.isVisible("#descarga"),
  };
}

async function download(page) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#enlace-descarga")]);
  return {name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path())};
}

async function expectConversionAsLinux(page, directory, zone, what, site = "") {
  const expected = linuxExport(directory, zone, site);
  const result = await convert(page);
  assert.equal(expected.status, 0, what + ": the Linux build converts it");
  assert.equal(result.console, expected.console, what + ": console");
  assert.ok(result.offered, what + ": a download is offered");
  const file = await download(page);
  assert.equal(file.name, path.basename(directory) + ".xml", what + ": the download's name");
  assert.ok(file.bytes.equals(expected.bytes), what + ": the export differs from the Linux build's");
  return file.bytes;
}

// Types `text` in the WordPress address field and leaves it, as a user
// does; waits until the page says what the program made of it.
async function giveAddress(page, text, said) {
  await page.fill("#sitio", text);
  await page.press("#sitio", "Tab");
  await page.waitForFunction((said) => document.getElementById("sitio-estado").textContent === said, said);
}

async function check(what, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${what} (${Date.now() - started} ms)`);
  } catch (error) {
    failures.push(what);
    console.log(`FAIL ${what}\n${error.stack || error}`);
  }
}

async function withPage(zone, body) {
  const opened = await openPage(zone);
  try {
    await body(opened.page);
    assert.deepEqual(opened.trouble, [], "the page made a request, or an error");
  } finally {
    await opened.context.close();
  }
}

// ---- The cases ----

browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  // As root, Chromium's sandbox cannot start; the rest keeps it from
  // reaching for the network by itself.
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
fs.mkdirSync(output, {recursive: true});

try {
  const blog = sample("blog");
  const big = generated("generado", 300);

  for (const zone of zones) {
    await check(`the sample and a generated extract in ${zone}`, () => withPage(zone, async (page) => {
      for (const directory of [blog, big]) {
        const what = `${path.basename(directory)} in ${zone}`;
        await choose(page, directory);
        const choice = await page.textContent("#eleccion");
        assert.match(choice, /parece un extracto de Vorquia/, what);
        await page.waitForFunction(() => /MB|KB/.test(document.getElementById("eleccion").textContent));
        await expectReportAsLinux(page, directory, zone, what);
        if (directory === blog && zone === zones[0]) {
          await page.screenshot({path: path.join(output, "informe.png"), fullPage: true});
        }
        await expectConversionAsLinux(page, directory, zone, what);
        if (directory === blog && zone === zones[0]) {
          await page.screenshot({path: path.join(output, "terminada.png"), fullPage: true});
        }
      }
    }));
  }

  await check("the WordPress address: refused as the programs refuse it, then given to the check and the conversion",
              () => withPage("Europe/Madrid", async (page) => {
    // Every run the page starts, as its worker is asked for it.
    await page.addInitScript(() => {
      window.runsAsked = [];
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (message, ...rest) {
        if (message && message.program) window.runsAsked.push([message.program, message.site]);
        return post.call(this, message, ...rest);
      };
    });
    await page.reload();
    const directory = sample("con-sitio");
    // An image named with a space and an accent, a link to another article
    // with its fragment, and an SVG, which the media library refuses; the
    // page is Windows-1252, the name UTF-8.
    fs.copyFileSync(path.join(directory, "upload/2008/gazpacho-andaluz.jpg"),
                    path.join(directory, "upload/2008/Plaza de Espa\u00f1a.jpg"));
    fs.writeFileSync(path.join(directory, "upload/2008/logo.svg"), '<svg xmlns="http://www.w3.org/2000/svg"/>');
    const article = path.join(directory, "gazpacho-andaluz.php.htm");
    const text = fs.readFileSync(article, "latin1");
    assert.ok(text.includes('<div class="textoarticulo">'));
    fs.writeFileSync(article, text.replace('<div class="textoarticulo">', '<div class="textoarticulo">' +
      '<p><img src="../upload/2008/Plaza de Espa\u00f1a.jpg"> <a href="tortilla-de-patatas.php.htm#comentarios">' +
      'la tortilla</a> <embed src="../upload/2008/gazpacho-andaluz.jpg"> <img src="../upload/2008/logo.svg"></p>'), "latin1");

    // Refused: the programs' own words; the page starts nothing, and the
    // Linux programs read no file and write none.
    const out = path.join(scratch, "rechazada.xml");
    for (const refused of ["ftp://www.ejemplo.es", "https://www.espa\u00f1a.es", "https://ana@www.ejemplo.es",
                           "https://www.ejemplo.es/mi blog", "https://www.ejemplo.es/?p=1", "www.ejemplo.es"]) {
      const converted = runLinux(linux.converter, ["--sitio", refused, path.join(scratch, "no-existe"), out], "UTC");
      const checked = runLinux(linux.check, ["--sitio", refused, path.join(scratch, "no-existe")], "UTC");
      assert.equal(converted.status, 2, refused);
      assert.equal(checked.status, 2, refused);
      assert.ok(!fs.existsSync(out), refused + ": no export");
      const problem = converted.console.split("\n")[0].replace(/^Error: /, "");
      assert.ok(converted.console.startsWith("Error: ") && problem.length > 10, refused + ": " + converted.console);
      assert.equal(checked.console.split("\n")[0], "Error: " + problem, refused + ": the check's words");
      await giveAddress(page, refused, problem);
      assert.equal(await page.getAttribute("#sitio", "aria-invalid"), "true", refused);
    }
    await page.setInputFiles("#carpeta", directory);
    await page.waitForFunction(() => /Corrija la dirección/.test(document.getElementById("informe").textContent));
    assert.ok(await page.isDisabled("#convertir"), "nothing to convert with a refused address");
    await page.evaluate(() => runConversion());
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.runsAsked), [], "no run starts with a refused address");
    assert.ok(!(await page.isVisible("#consola")), "no console of a conversion");

    // Given: written as the programs write it, and step 4 says where the
    // images go and what to tick.
    const given = "HTTPS://WWW.Ejemplo.ES/blog/";
    const address = "https://www.ejemplo.es/blog";
    await giveAddress(page, given, `Se usará ${address}. Las imágenes irán en ${address}/wp-content/uploads/rozovurar/ (paso 4).`);
    await page.waitForSelector("#informe .veredicto", {timeout: 120000});
    const report = await expectReportAsLinux(page, directory, "Europe/Madrid", "con-sitio", given);
    assert.ok(report.findings.some((finding) => (finding.file + finding.detail).includes("logo.svg")),
              "the report names the file the media library refuses");
    assert.ok(await page.isVisible("#pasos-con-sitio") && !(await page.isVisible("#pasos-sin-sitio")), "step 4 for the site");
    const steps = (await page.textContent("#pasos-con-sitio")).replace(/\s+/g, " ");
    for (const said of [`${address}/wp-content/uploads/rozovurar/`, "Descargar e importar archivos adjuntos", "No borre"]) {
      assert.ok(steps.includes(said), "step 4 says " + said);
    }
    const exported = (await expectConversionAsLinux(page, directory, "Europe/Madrid", "con-sitio", given)).toString("utf8");
    for (const written of [`${address}/wp-content/uploads/rozovurar/2008/Plaza%20de%20Espa%C3%B1a.jpg`,
                           `${address}/?name=`, "#comentarios"]) {
      assert.ok(exported.includes(written), "the export holds " + written);
    }
    await page.screenshot({path: path.join(output, "sitio.png"), fullPage: true});

    // Emptied: the export of today again.
    await giveAddress(page, "", "");
    await page.waitForSelector("#informe .veredicto", {timeout: 120000});
    assert.ok(await page.isVisible("#pasos-sin-sitio"), "step 4 without a site");
    await expectReportAsLinux(page, directory, "Europe/Madrid", "con-sitio, vaciada");
    await expectConversionAsLinux(page, directory, "Europe/Madrid", "con-sitio, vaciada");
    assert.deepEqual(await page.evaluate(() => window.runsAsked),
                     [["rozovurar-check", address], ["rozovurar", address], ["rozovurar-check", ""], ["rozovurar", ""]],
                     "each run with the address shown");
  }));

  await check("losses shown grouped by kind, each with what it means", () => withPage("UTC", async (page) => {
    const directory = sample("con-perdidas");
    const category = path.join(directory, "temas/Recetas.php.htm");
    // A block the converter does not see, and an image that is not there.
    fs.writeFileSync(category, fs.readFileSync(category, "latin1").replace('<div class="articulo">', '<DIV CLASS="articulo">'), "latin1");
    fs.rmSync(path.join(directory, "upload/2008/gazpacho-andaluz.jpg"));
    await choose(page, directory);
    const report = await expectReportAsLinux(page, directory, "UTC", "con-perdidas");
    assert.ok(report.findings.some((finding) => finding.loss), "the extract loses something");
    assert.ok(await page.$("details.grupo.perdida") !== null, "losses stand out");
    await page.screenshot({path: path.join(output, "perdidas.png"), fullPage: true});
    await expectConversionAsLinux(page, directory, "UTC", "con-perdidas");
  }));

  await check("titles and images shown as text stay text", () => withPage("UTC", async (page) => {
    const directory = sample("texto-que-no-es-codigo");
    const category = path.join(directory, "temas/Recetas.php.htm");
    fs.writeFileSync(category, fs.readFileSync(category, "latin1").replace(">Gazpacho andaluz<",
      ">Gazpacho &lt;script&gt;alert(1)&lt;/script&gt; &amp;nbsp;<br>&#60;b&#62; <xmp><b>x</b></xmp><"), "latin1");
    const article = path.join(directory, "gazpacho-andaluz.php.htm");
    fs.writeFileSync(article, fs.readFileSync(article, "latin1").replace('<div class="textoarticulo">',
      '<div class="textoarticulo"><img src="../upload/2008/gazpacho-andaluz.jpg"/>' +
      '<img src="../upload/2008/gazpacho-andaluz.jpg" class=\'x" onerror="alert(3)//\'>' +
      '<embed src="../upload/v.swf"><video poster="../upload/p.jpg"></video>'), "latin1");
    await choose(page, directory);
    const report = await expectReportAsLinux(page, directory, "UTC", "texto-que-no-es-codigo");
    assert.ok(report.findings.some((finding) => finding.kind === "upload-link-broken"), "relative media is a loss");
    await expectConversionAsLinux(page, directory, "UTC", "texto-que-no-es-codigo");
  }));

  await check("an accented folder, and names macOS gives decomposed", () => withPage("Europe/Madrid", async (page) => {
    const composed = sample("Añoranzas de Música");
    const decomposed = path.join(scratch, "decomposed", "Añoranzas de Música".normalize("NFD"));
    copyTree(composed, decomposed, (name) => name.normalize("NFD"));
    for (const directory of [composed, decomposed]) {
      await choose(page, directory);
      const expected = linuxExport(composed, "Europe/Madrid");
      const result = await convert(page);
      assert.equal(result.console, expected.console);
      const file = await download(page);
      assert.equal(file.name, "Añoranzas de Música.xml");
      assert.ok(file.bytes.equals(expected.bytes), "the export differs from the Linux build's on the composed names");
    }
  }));

  await check("category names outside Windows-1252, and an article page and an image stored decomposed", () => withPage("UTC", async (page) => {
    const directory = sample("nombres-unicode");
    fs.renameSync(path.join(directory, "temas/Viajes.php.htm"), path.join(directory, "temas/Viajes \u2615 \u0395\u03bb\u03bb\u03ac\u03b4\u03b1.php.htm"));
    // Stored decomposed, as macOS stores them; the pages name them composed.
    const category = path.join(directory, "temas/Recetas.php.htm");
    const text = fs.readFileSync(category, "latin1");
    assert.ok(text.includes('href="../gazpacho-andaluz.php.htm"'));
    fs.writeFileSync(category, text.replace('href="../gazpacho-andaluz.php.htm"', 'href="../gazpacho-andal\u00faz.php.htm"'), "latin1");
    const article = path.join(directory, "gazpacho-andaluz.php.htm");
    const body = fs.readFileSync(article, "latin1");
    assert.ok(body.includes('src="../upload/2008/gazpacho-andaluz.jpg"'));
    fs.writeFileSync(article, body.replace('src="../upload/2008/gazpacho-andaluz.jpg"', 'src="../upload/2008/gazpacho-andal\u00faz.jpg"'), "latin1");
    fs.renameSync(article, path.join(directory, "gazpacho-andal\u00faz.php.htm".normalize("NFD")));
    fs.renameSync(path.join(directory, "upload/2008/gazpacho-andaluz.jpg"),
                  path.join(directory, "upload/2008/gazpacho-andal\u00faz.jpg".normalize("NFD")));
    const decomposed = path.join(scratch, "nombres-unicode-nfd");
    copyTree(directory, decomposed, (name) => name.normalize("NFD"));
    for (const chosen of [directory, decomposed]) {
      await choose(page, chosen);
      await expectReportAsLinux(page, chosen, "UTC", "unicode names");
      await expectConversionAsLinux(page, chosen, "UTC", "unicode names");
    }
    assert.ok(linuxExport(directory, "UTC").bytes.equals(linuxExport(decomposed, "UTC").bytes), "either form gives one export");
  }));

  await check("article links to files that are not pages are read as the Linux build reads them", () => withPage("UTC", async (page) => {
    const directory = sample("enlaces-raros");
    const category = path.join(directory, "temas/Recetas.php.htm");
    let text = fs.readFileSync(category, "latin1");
    assert.ok(text.includes('href="../gazpacho-andaluz.php.htm"'));
    text = text.replace('href="../gazpacho-andaluz.php.htm"', 'href="../notas.txt"')
               .replace('href="../tortilla-de-patatas.php.htm"', 'href="../upload/2008/tortilla-de-patatas.jpg"');
    fs.writeFileSync(category, text, "latin1");
    fs.copyFileSync(path.join(directory, "gazpacho-andaluz.php.htm"), path.join(directory, "notas.txt"));
    await choose(page, directory);
    await expectReportAsLinux(page, directory, "UTC", "enlaces-raros");
    await expectConversionAsLinux(page, directory, "UTC", "enlaces-raros");
  }));

  await check("a dropped folder keeps its empty folders", () => withPage("UTC", async (page) => {
    const directory = sample("soltada");
    for (const image of fs.readdirSync(path.join(directory, "upload/2008"))) {
      fs.rmSync(path.join(directory, "upload/2008", image));
    }
    // The folder as a drop hands it over: directory entries, walked.
    const listed = [];
    const list = (relative) => {
      for (const entry of fs.readdirSync(path.join(directory, relative), {withFileTypes: true})) {
        const child = relative ? relative + "/" + entry.name : entry.name;
        if (entry.isDirectory()) {
          listed.push({path: child, directory: true});
          list(child);
        } else {
          listed.push({path: child, bytes: fs.readFileSync(path.join(directory, child)).toString("base64")});
        }
      }
    };
    list("");
    await page.evaluate(async ({root, listed}) => {
      const entryOf = (fullPath, isDirectory, bytes) => ({
        name: fullPath.split("/").pop(), fullPath, isDirectory,
        // A directory's entries come a few at a time, as browsers give them.
        createReader: () => {
          const prefix = fullPath.slice(1 + root.length + 1);
          const children = listed.filter((item) => {
            const rest = prefix ? item.path.startsWith(prefix + "/") && item.path.slice(prefix.length + 1) : item.path;
            return rest && !rest.includes("/");
          }).map((item) => entryOf("/" + root + "/" + item.path, !!item.directory, item.bytes));
          return {readEntries: (done) => setTimeout(() => done(children.splice(0, 3)))};
        },
        file: (done) => done(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], fullPath.split("/").pop())),
      });
      const chosen = await fromDrop(entryOf("/" + root, true));
      chooseFiles(chosen.root, chosen.files, chosen.directories);
    }, {root: "soltada", listed});
    await page.waitForSelector("#informe .veredicto", {timeout: 120000});
    const report = await expectReportAsLinux(page, directory, "UTC", "soltada");
    assert.ok(report.findings.some((finding) => finding.detail.includes("no está en el directorio upload")));
    await expectConversionAsLinux(page, directory, "UTC", "soltada");
  }));

  await check("Convertir while the check runs; then a choice that gives no folder", () => withPage("UTC", async (page) => {
    const expected = linuxExport(big, "UTC");
    // Convertir clicked as soon as the folder is chosen, the check not
    // begun: the check is stopped, and runs again after the conversion.
    await page.evaluate(() => document.getElementById("carpeta").addEventListener(
        "change", () => document.getElementById("convertir").click(), {once: true}));
    await page.setInputFiles("#carpeta", big);
    await page.waitForSelector("#descarga:not([hidden])", {timeout: 300000});
    assert.ok((await download(page)).bytes.equals(expected.bytes), "the export differs from the Linux build's");
    // The check runs again once the conversion is over.
    await page.waitForSelector("#informe .veredicto", {timeout: 120000});
    await expectReportAsLinux(page, big, "UTC", "generado");

    const empty = path.join(scratch, "vacia");
    fs.mkdirSync(path.join(empty, "nada"), {recursive: true});
    await page.setInputFiles("#carpeta", empty);
    await page.waitForFunction(() => /vacía/.test(document.getElementById("eleccion").textContent));
    assert.ok(await page.isDisabled("#convertir"), "nothing left to convert");
    assert.ok(!(await page.isVisible("#descarga")), "no download of the earlier folder");
    assert.equal(await page.$("#informe .veredicto"), null, "no report of the earlier folder");
  }));

  await check("a worker that fails: the failure is shown in Spanish, no download", async () => {
    const opened = await openPage("UTC");
    try {
      // Every worker of the page fails as one out of memory does.
      await opened.page.addInitScript(() => {
        const failing = URL.createObjectURL(new Blob(['self.onmessage = () => { throw new Error("Aborted(OOM)"); };']));
        window.Worker = class extends Worker {
          constructor() { super(failing); }
        };
      });
      await opened.page.reload();
      await opened.page.setInputFiles("#carpeta", blog);
      await opened.page.waitForSelector("#informe .perdida");
      assert.match(await opened.page.textContent("#informe"), /sin memoria/);
      const result = await convert(opened.page);
      assert.match(result.console, /La conversión no pudo terminar: el navegador se quedó sin memoria/);
      assert.ok(!result.offered, "a failed run offers no download");
    } finally {
      await opened.context.close();
    }
  });

  await check("a missing article page: the stop is shown, no download", () => withPage("UTC", async (page) => {
    const directory = sample("sin-pagina");
    fs.rmSync(path.join(directory, "gazpacho-andaluz.php.htm"));
    await choose(page, directory);
    await expectReportAsLinux(page, directory, "UTC", "sin-pagina");
    const expected = linuxExport(directory, "UTC");
    assert.equal(expected.status, 1);
    const result = await convert(page);
    assert.equal(result.console, expected.console + "\n(estado de salida 1)");
    assert.ok(!result.offered, "a failed run offers no download");
  }));

  await check("files in temas that are not category pages, and a page no listing links to", () => withPage("UTC", async (page) => {
    const directory = sample("sin-listar");
    const recetas = path.join(directory, "temas/Recetas.php.htm");
    const unread = ["temas/Postres.php.html", "temas/Libros.htm", "temas/Viejo.php.htm.bak", "temas/Cine.php"];
    for (const file of unread) fs.copyFileSync(recetas, path.join(directory, file));
    fs.copyFileSync(path.join(directory, "gazpacho-andaluz.php.htm"), path.join(directory, "huerfana.php.htm"));
    await choose(page, directory);
    const report = await expectReportAsLinux(page, directory, "UTC", "sin-listar");
    for (const file of unread) {
      assert.ok(report.findings.some((finding) => finding.kind === "block-not-read" && finding.file === file), file);
    }
    assert.ok(report.findings.some((finding) => finding.kind === "page-not-listed" && finding.file === "huerfana.php.htm"));
    await expectConversionAsLinux(page, directory, "UTC", "sin-listar");
  }));

  await check("a category page whose name holds a backslash stops both runs as on Linux", () => withPage("UTC", async (page) => {
    const directory = sample("barra");
    fs.copyFileSync(path.join(directory, "temas/Recetas.php.htm"), path.join(directory, "temas/Cine\\Series.php.htm"));
    await choose(page, directory);
    const report = await expectReportAsLinux(page, directory, "UTC", "barra");
    assert.equal(report.stop && report.stop.file, "temas/Cine\\Series.php.htm");
    const expected = linuxExport(directory, "UTC");
    assert.equal(expected.status, 1);
    const result = await convert(page);
    assert.equal(result.console, expected.console + "\n(estado de salida 1)");
    assert.match(result.console, /Error: Fichero no encontrado/);
    assert.ok(!result.offered, "a failed run offers no download");
  }));

  await check("no temas: the error is shown", () => withPage("UTC", async (page) => {
    const directory = path.join(scratch, "sin-temas");
    fs.mkdirSync(directory);
    fs.copyFileSync(path.join(source, "examples/blog/gazpacho-andaluz.php.htm"), path.join(directory, "a.php.htm"));
    await choose(page, directory);
    assert.match(await page.textContent("#eleccion"), /No tiene carpeta temas/);
    await expectReportAsLinux(page, directory, "UTC", "sin-temas");
    const expected = linuxExport(directory, "UTC");
    const result = await convert(page);
    assert.equal(result.console, expected.console + "\n(estado de salida 1)");
    assert.match(result.console, /Error: No se encontraron categorias/);
    assert.ok(!result.offered);
  }));

  await check("1 GB of images under upload is never read; a 20 MB page is read", () => withPage("UTC", async (page) => {
    const directory = sample("con-imagenes");
    // Past what the page holds in memory: the worker reads it on demand.
    fs.appendFileSync(path.join(directory, "gazpacho-andaluz.php.htm"), "<!--" + " ".repeat(20 << 20) + "-->\n");
    for (let i = 0; i < 4; ++i) {
      // Sparse: they take no room on the disk.
      const image = path.join(directory, `upload/2008/grande-${i}.jpg`);
      fs.closeSync(fs.openSync(image, "w"));
      fs.truncateSync(image, 256 * 1024 * 1024);
    }
    await choose(page, directory);
    await page.waitForFunction(() => / MB/.test(document.getElementById("eleccion").textContent));
    assert.match(await page.textContent("#eleccion"), /, 1\.?04\d(,\d)? MB\./);
    await expectReportAsLinux(page, directory, "UTC", "con-imagenes");
    // Never read: gone after the choice, the export is the same.
    const expected = linuxExport(directory, "UTC");
    fs.rmSync(path.join(directory, "upload"), {recursive: true});
    await convert(page);
    assert.ok((await download(page)).bytes.equals(expected.bytes), "the export differs from the Linux build's");
  }));
} finally {
  await browser.close();
  fs.rmSync(scratch, {recursive: true, force: true});
}

if (failures.length) {
  console.log(`\n${failures.length} failed: ${failures.join("; ")}`);
  process.exit(1);
}
console.log(`\nEvery case passed; screenshots in ${output}`);
