#ifndef ROZOVURAR_DRIVER_MESSAGE_FAILURE_H
#define ROZOVURAR_DRIVER_MESSAGE_FAILURE_H

#include <stdexcept>
#include <string>

// A failure that ends the run. Its payload is the Spanish text the driver
// prints after "Error: "; only the run driver catches it.
struct MessageFailure : std::runtime_error {
    explicit MessageFailure(const std::string& message) : std::runtime_error(message) {}
};

namespace messages {
inline const char* const noCategories = "No se encontraron categorias. Imposible continuar.";
inline const char* const fileNotFound = "Fichero no encontrado";
inline const char* const outOfMemory = "Memoria insuficiente";
inline const char* const cannotOpenOutput = "No se puede abrir el fichero de salida.";
inline const char* const cannotWriteOutput = "No se puede escribir el fichero de salida.";
}  // namespace messages

#endif
