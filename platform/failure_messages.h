#ifndef ROZOVURAR_PLATFORM_FAILURE_MESSAGES_H
#define ROZOVURAR_PLATFORM_FAILURE_MESSAGES_H

#include "platform/failure.h"

// The text printed after "Error: " for a failure: the converter and the
// check word a stop alike.
const char* messageFor(FailureKind kind);

#endif
