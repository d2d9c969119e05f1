#!/usr/bin/env bash
# Prints the C++ table of export/title_collation_table.cpp: the primary
# weights that MariaDB's utf8mb4_unicode_520_ci (the collation WordPress
# gives its tables on MariaDB) assigns to every code point, read from a
# private server rather than from the Unicode tables, since MariaDB's
# weights are the ones that decide. collation_runs.py beside it packs them
# into runs and checks that they unpack to what the server gave.
# Usage: tests/wordpress/collation_table.sh > export/title_collation_table.cpp
# (the space weight it checks is spaceWeight in export/title_collation_table.h)
# Needs mariadb-server (mariadbd, mariadb-install-db) and python3; the
# server it starts has its own folder under /tmp and no network, and is
# stopped at the end. A minute or so.
# Checks on stderr, over every code point: two characters compare equal in
# MariaDB exactly when their weights say so, alone, at the end of a text
# (PAD SPACE) and inside one; a text weighs its characters' weights one
# after another (no contractions), tried on every pair of a set of scripts
# where the Unicode tables have them; and, for Windows-1252, a two-character
# text equals a character that expands exactly when the weights say so. It
# fails when one disagrees.
set -euo pipefail
cd "$(dirname "$0")"
source ./private_server.sh
trap stopPrivateServer EXIT
startPrivateServer

# Every code point but the surrogates, which utf8mb4 cannot hold; `tw` is
# the weights without trailing spaces, as PAD SPACE compares them. MariaDB's
# latin1 is Windows-1252, with 0x81, 0x8D, 0x8F, 0x90 and 0x9D as the C1
# controls of the same number, as the program reads the pages: `b` is the
# byte of each of its 256 characters.
privateSql <<'SQL' >"$SERVER_DIR/weights.tsv"
SET NAMES utf8mb4;
CREATE DATABASE w;
USE w;
CREATE TABLE chars (
  cp INT PRIMARY KEY,
  c VARCHAR(4) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_520_ci,
  w VARBINARY(64),
  tw VARBINARY(64));
INSERT INTO chars (cp, c)
  SELECT seq, CONVERT(UNHEX(LPAD(HEX(seq), 8, '0')) USING utf32) FROM seq_0_to_1114111
  WHERE seq NOT BETWEEN 55296 AND 57343;
UPDATE chars SET w = WEIGHT_STRING(c);
UPDATE chars SET tw = TRIM(TRAILING X'020A' FROM w);
CREATE TABLE latin1 (b INT PRIMARY KEY, cp INT);
INSERT INTO latin1
  SELECT seq, ORD(CONVERT(CONVERT(UNHEX(LPAD(HEX(seq), 2, '0')) USING latin1) USING utf32)) FROM seq_0_to_255;
SELECT cp, HEX(w) FROM chars ORDER BY cp;
SQL

space=$(privateSql -e "SELECT HEX(WEIGHT_STRING(_utf8mb4' ' COLLATE utf8mb4_unicode_520_ci))")
[ "$space" = 020A ] || { echo "the space weighs $space, not 020A: export/title_collation_table.h assumes 020A" >&2; exit 1; }

# Each count below must be 0. The scripts whose pairs are tried: Latin,
# the combining accents, Greek, Cyrillic, Hebrew, Arabic, Devanagari,
# Thai, Lao, Tibetan, Myanmar, Hangul jamo and fullwidth forms.
privateSql w <<'SQL' >"$SERVER_DIR/checks.tsv"
SET NAMES utf8mb4;
SELECT 'latin1 bytes that are not Windows-1252 as the program reads it', COUNT(*) FROM latin1
  WHERE cp <> CASE b WHEN 128 THEN 8364 WHEN 130 THEN 8218 WHEN 131 THEN 402 WHEN 132 THEN 8222
    WHEN 133 THEN 8230 WHEN 134 THEN 8224 WHEN 135 THEN 8225 WHEN 136 THEN 710 WHEN 137 THEN 8240
    WHEN 138 THEN 352 WHEN 139 THEN 8249 WHEN 140 THEN 338 WHEN 142 THEN 381 WHEN 145 THEN 8216
    WHEN 146 THEN 8217 WHEN 147 THEN 8220 WHEN 148 THEN 8221 WHEN 149 THEN 8226 WHEN 150 THEN 8211
    WHEN 151 THEN 8212 WHEN 152 THEN 732 WHEN 153 THEN 8482 WHEN 154 THEN 353 WHEN 155 THEN 8250
    WHEN 156 THEN 339 WHEN 158 THEN 382 WHEN 159 THEN 376 ELSE b END;
SELECT 'groups of equal characters with more than one weight', COUNT(*) FROM
  (SELECT c FROM chars GROUP BY c HAVING COUNT(DISTINCT tw) > 1) g;
SELECT 'weights shared by characters that compare apart', COUNT(*) FROM
  (SELECT tw FROM chars GROUP BY tw HAVING COUNT(DISTINCT c) > 1) g;
SELECT 'characters that are ignored at the end otherwise than their weights', COUNT(*) FROM chars
  WHERE (_utf8mb4'x' COLLATE utf8mb4_unicode_520_ci = CONCAT('x', c)) <> (tw = '');
SELECT 'characters that are ignored inside otherwise than their weights', COUNT(*) FROM chars
  WHERE (_utf8mb4'xy' COLLATE utf8mb4_unicode_520_ci = CONCAT('x', c, 'y')) <> (w = '');
CREATE TABLE tried AS SELECT cp, c, w FROM chars
  WHERE cp BETWEEN 0 AND 591 OR cp BETWEEN 768 AND 1327 OR cp BETWEEN 1424 AND 1791
    OR cp BETWEEN 2304 AND 2431 OR cp BETWEEN 3584 AND 4255 OR cp BETWEEN 4352 AND 4607
    OR cp BETWEEN 65280 AND 65519;
SELECT 'pairs of characters that weigh otherwise than one after the other', COUNT(*) FROM tried x JOIN tried y
  WHERE WEIGHT_STRING(CONCAT(x.c, y.c)) <> CONCAT(x.w, y.w);
SELECT 'Windows-1252 pairs that compare otherwise than their weights', COUNT(*)
  FROM latin1 bx JOIN chars x ON x.cp = bx.cp JOIN latin1 tby JOIN chars y ON y.cp = tby.cp
  WHERE (x.c = y.c) <> (x.tw = y.tw);
SELECT 'two-character texts that equal an expanding character otherwise than their weights', COUNT(*)
  FROM latin1 bm JOIN chars m ON m.cp = bm.cp JOIN latin1 bx JOIN chars x ON x.cp = bx.cp
    JOIN latin1 by2 JOIN chars y ON y.cp = by2.cp
  WHERE LENGTH(m.w) > 2 AND bx.b > 32 AND by2.b > 32
    AND (m.c = CONCAT(x.c, y.c)) <> (m.w = TRIM(TRAILING X'020A' FROM CONCAT(x.w, y.w)));
SQL
cat "$SERVER_DIR/checks.tsv" >&2
if awk -F'\t' '$2 != 0 { bad = 1 } END { exit !bad }' "$SERVER_DIR/checks.tsv"; then exit 1; fi
version=$(privateSql -e "SELECT VERSION()")
python3 ./collation_runs.py "$version" <"$SERVER_DIR/weights.tsv"
