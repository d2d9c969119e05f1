#ifndef ROZOVURAR_EXPORT_MESSAGES_H
#define ROZOVURAR_EXPORT_MESSAGES_H

#include "platform/failure.h"

// The words the programs print as they run and when a run stops, in the
// users' language and as the converter has always printed them (users'
// scripts may look for them). The browser page reads the constants' texts
// from here too (scripts/assemble-page.py). The usage lines and the
// check's report are their program's own.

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
