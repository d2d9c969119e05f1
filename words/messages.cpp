/*
 * Maps each failure kind to the Spanish text printed after errorPrefix. The empty string after the
 * switch is returned only for a value outside the enumerators.
 */
#include "words/messages.h"

const char* messageFor(FailureKind kind) {
    switch (kind) {
        case FailureKind::fileNotFound: return "Fichero no encontrado";
        case FailureKind::outOfMemory: return "Memoria insuficiente";
        case FailureKind::cannotOpenExport: return "No se puede abrir el fichero de salida.";
        case FailureKind::cannotWriteExport: return "No se puede escribir el fichero de salida.";
        case FailureKind::noCategories: return "No se encontraron categorias. Imposible continuar.";
    }
    return "";
}
