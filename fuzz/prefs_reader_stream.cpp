// The runtime side of the preferences reader fuzzer: a text input stream on
// a file descriptor. Kept apart because the game's view of the runtime
// entries and the runtime's own headers cannot meet in one file.
#include "runtime/files/files_internal.h"

extern "C" rt::Object* fuzz_text_stream_on(int file) {
    return rt::files::new_text_input_stream(file);
}
