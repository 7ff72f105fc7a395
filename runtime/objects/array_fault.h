// How the array code reports misuse: bounds failures raise
// OutOfBoundsException, consistency failures show the assertion dialog.
#pragma once

namespace rt {

// Where the assertion dialog says array checks failed.
constexpr const char* kArrayFile = "array.cpp";
constexpr const char* kCommonRuntimeFile = "commonruntime.cpp";

// Lines of "array.cpp": element vector index errors, then an element type
// that does not match what the array already holds.
constexpr int kLineRead4 = 68;
constexpr int kLineWrite4 = 82;
constexpr int kLineRead8 = 95;
constexpr int kLineWrite8 = 107;
constexpr int kLineInsert4 = 132;
constexpr int kLineInsert8 = 157;
constexpr int kLineRemove = 168;
constexpr int kLineElementKind = 180;

// Lines of "commonruntime.cpp": a nil array given to RuntimeArrayCreateAddIndex,
// a dimension that cannot be added, and a nil or disposed array given to any
// other array entry.
constexpr int kLineAddIndexNil = 199;
constexpr int kLineAddIndexRefused = 203;
constexpr int kLineNilArray = 211;

// The reporters the array code calls. A real bounds failure never returns
// (the exception unwinds into a handler or ends the process), but callers
// still leave the array untouched and return 0 / nil after it, so that a
// handler that returns (tests install one) sees exactly that.
struct ArrayFaultHandlers {
    void (*out_of_bounds)();
    void (*assertion)(int code, const char* file, int line);
};

// Installs `handlers` and returns the ones they replace. The defaults are
// rt::raise_out_of_bounds and rt::runtime_assertion.
ArrayFaultHandlers exchange_array_fault_handlers(ArrayFaultHandlers handlers);

// Report a bounds failure / a failed check (code 4) through the handlers.
void array_out_of_bounds();
void array_assertion(const char* file, int line);

} // namespace rt
