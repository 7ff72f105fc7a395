// Options the sanitizer runtimes read at start-up in a QUILLMOOR_SANITIZE
// build. Variables such as ASAN_OPTIONS set by hand still take precedence.
extern "C" {

// Allocation stacks are taken by the slow unwinder: the system libraries
// have no frame pointers, and the leak suppressions name functions deep in
// their stacks (a quarter slower than frame-pointer stacks).
const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0:malloc_context_size=50";
}

// Leaks inside system libraries we do not own are listed in lsan.supp.
const char* __lsan_default_options() {
    return "suppressions=" QUILLMOOR_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// Undefined behaviour ends the process (-fno-sanitize-recover); say where.
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
