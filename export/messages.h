#ifndef ROZOVURAR_EXPORT_MESSAGES_H
#define ROZOVURAR_EXPORT_MESSAGES_H

#include "platform/failure.h"

// The words both programs print when a run stops, in the users' language;
// the converter's and the check's own lines are theirs.

// Starts the line that tells why a run stopped.
constexpr const char* errorPrefix = "Error: ";

// What follows errorPrefix for a failure: the converter and the check word
// a stop alike.
const char* messageFor(FailureKind kind);

#endif
