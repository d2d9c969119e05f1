// Times the browser page on one extract in headless Chromium: from the
// moment the folder is chosen to the download link (Convertir clicked at
// once), the program's own run inside the page, and the tab's peak memory
// (the largest peak resident size of Chromium's renderer processes, where
// the page and its worker run). The export must be the Linux build's.
//
// usage: node bench/web_page.mjs PAGE EXTRACT LINUX_EXPORT ROUNDS
// Prints one line per round: "choose_to_link_ms program_ms peak_mib".
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import {createRequire} from "node:module";
import path from "node:path";
import {fileURLToPath} from "node:url";

const require = createRequire(path.join(path.dirname(fileURLToPath(import.meta.url)), "../tests/web/package.json"));
const {chromium} = require("playwright-core");

const [pageFile, extract, linuxExport, rounds] = process.argv.slice(2);
const expected = fs.readFileSync(linuxExport);

// Peak resident memory of Chromium's renderer processes (one browser runs
// at a time here), the largest, in MiB.
function rendererPeakMib() {
  let peak = 0;
  for (const line of execFileSync("ps", ["-e", "-o", "pid=,args="]).toString().split("\n")) {
    if (!/chromium.*--type=renderer/.test(line)) continue;
    try {
      const status = fs.readFileSync(`/proc/${line.trim().split(/\s+/)[0]}/status`, "utf8");
      peak = Math.max(peak, Number(/VmHWM:\s+(\d+)/.exec(status)[1]) / 1024);
    } catch {
      // ended meanwhile
    }
  }
  return peak;
}

for (let round = 0; round < Number(rounds); ++round) {
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const page = await browser.newPage({acceptDownloads: true, timezoneId: "Europe/Madrid"});
  await page.goto("file://" + path.resolve(pageFile));
  await page.setInputFiles("#carpeta", extract);
  await page.click("#convertir");
  await page.waitForSelector("#descarga:not([hidden])", {timeout: 600000});
  const chooseToLink = await page.evaluate(() =>
    performance.getEntriesByName("descarga-lista")[0].startTime - performance.getEntriesByName("carpeta-elegida")[0].startTime);
  const program = Number(await page.getAttribute("#duracion", "data-milliseconds"));
  await page.waitForSelector("#informe .veredicto", {timeout: 600000});
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#enlace-descarga")]);
  assert.ok(fs.readFileSync(await download.path()).equals(expected), "the export differs from the Linux build's");
  const peak = rendererPeakMib();
  console.log(`${Math.round(chooseToLink)} ${program} ${peak.toFixed(0)}`);
  await browser.close();
}
