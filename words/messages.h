#ifndef ROZOVURAR_WORDS_MESSAGES_H
#define ROZOVURAR_WORDS_MESSAGES_H

#include "platform/failure.h"

// The words the programs print as they run and when a run stops, in the
// users' language and as the converter has always printed them (users'
// scripts may look for them). The browser page reads the constants' texts
// from here too (scripts/assemble-page.py). The check's report is its own.

// The usage of each program, printed for any other command line. The
// converter's names "vorquiaex", not this program, on purpose: it stays as
// the converter has always printed it.
constexpr const char* converterUsageText =
    "RozovurAr - Extrae los articulos de Vorquia para portarlos a Wordpress\n"
    "   vorquiaex <directorio_extracto> <fichero_wp>\n";
constexpr const char* checkUsageText =
    "rozovurar-check - Informa de lo que llegaria a WordPress desde un extracto de Vorquia\n"
    "   rozovurar-check [--json] [--sitio <direccion>] <directorio_extracto>\n";

// The converter's progress: the first line is followed by one "." per
// category page, each line by " OK" or " ERROR".
constexpr const char* categorizingLine = "Categorizando articulos...";
constexpr const char* savingLine = "Guardando articulos...";

// Starts the line that tells why a run stopped.
constexpr const char* errorPrefix = "Error: ";

// What follows errorPrefix for a failure: the converter and the check word
// a stop alike.
const char* messageFor(FailureKind kind);

#endif
