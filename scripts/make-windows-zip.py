#!/usr/bin/env python3
"""The Windows download: rozovurar.exe, rozovurar-check.exe, the browser page
(rozovurar.html) and LEEME.txt, in UTF-8 with a byte-order mark and CR LF
line ends, so that Notepad on any Windows shows its accents.

usage: make-windows-zip.py VERSION OUT_ZIP
"""
import pathlib
import sys
import zipfile

source = pathlib.Path(__file__).resolve().parent.parent


def main():
    version, out = sys.argv[1], pathlib.Path(sys.argv[2])
    readme = (source / "packaging" / "LEEME.txt.in").read_text(encoding="utf-8").replace("@PROJECT_VERSION@", version)
    readme = "\ufeff" + readme.replace("\r\n", "\n").replace("\n", "\r\n")
    files = [
        ("rozovurar.exe", (source / "build-windows" / "rozovurar.exe").read_bytes()),
        ("rozovurar-check.exe", (source / "build-windows" / "rozovurar-check.exe").read_bytes()),
        ("rozovurar.html", (source / "build-web" / "rozovurar.html").read_bytes()),
        ("LEEME.txt", readme.encode("utf-8")),
    ]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in files:
            # A fixed date: the same build gives the same zip.
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)


if __name__ == "__main__":
    main()
