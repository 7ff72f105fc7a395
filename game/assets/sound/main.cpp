// quillmoor-sounds: synthesises every sound effect of the game into WAV
// files (unsigned 8-bit mono, 22,050 Hz): <folder>/sounds/NN-name.wav.
#include "game/assets/sound/sounds.h"
#include "game/assets/sound/wav.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Needs exactly --out followed by a folder; anything else prints the usage line and exits with
// status 2.
int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: quillmoor-sounds --out <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "sounds";
    std::filesystem::create_directories(folder);
    // Each effect is synthesised, converted to 8-bit samples and written to NN-name.wav, for
    // example 02-sndPlace.wav. The first write that fails ends the run with status 1, and files
    // already written stay in place.
    for (const sounds::Effect& e : sounds::all_effects()) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", e.item);
        const std::filesystem::path path = folder / (std::string(number) + "-" + e.name + ".wav");
        if (!wav::write(path, synth::to_u8(e.make()))) {
            std::fprintf(stderr, "quillmoor-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
