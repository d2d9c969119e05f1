#ifndef ROZOVURAR_PLATFORM_FAILURE_H
#define ROZOVURAR_PLATFORM_FAILURE_H

#include <exception>

// What ends a run before its export is complete. Raised below the
// programs, which alone turn a kind into the line the user reads (see
// messageFor).
enum class FailureKind {
    fileNotFound,
    outOfMemory,
    cannotOpenExport,
    cannotWriteExport,
    noCategories,
};

struct Failure : std::exception {
    explicit Failure(FailureKind failureKind) : kind(failureKind) {}
    // For a debugger or a test log; the user sees the driver's text.
    const char* what() const noexcept override {
        switch (kind) {
            case FailureKind::fileNotFound: return "file not found";
            case FailureKind::outOfMemory: return "out of memory";
            case FailureKind::cannotOpenExport: return "cannot open the export file";
            case FailureKind::cannotWriteExport: return "cannot write the export file";
            case FailureKind::noCategories: return "no category pages";
        }
        return "failure";
    }
    FailureKind kind;
};

#endif
