#ifndef ROZOVURAR_DRIVER_MESSAGES_H
#define ROZOVURAR_DRIVER_MESSAGES_H

#include "platform/failure.h"

// The text printed after "Error: " for a failure.
const char* messageFor(FailureKind kind);

#endif
