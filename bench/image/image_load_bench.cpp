// Loading, linking and relocating an image of the real program's shape,
// against merely reading the same bytes from the file.
//
// Shape: 142,816 bytes of code with 135 named imports over 4,365 call sites
// and 730 data references; 2,718,164 bytes of data; a data fix-up list of
// about 1,574 words (374 data runs of 517 words, 175 code runs of 181 words,
// the rest skips).
#include "runtime/image/code_linker.h"
#include "runtime/image/entry_table.h"
#include "runtime/image/image_blocks.h"
#include "runtime/modules.h"
#include "tools/imagebuild/image_blocks.h"

#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t kCodeSize = 142816;
constexpr uint32_t kDataSize = 2718164;
constexpr int kImports = 135;
constexpr int kSites = 4365;
constexpr int kDataReferences = 730;

// The i-th import's name: real entry names, varied in letter case once the
// table's names are used up, so every import binds.
std::string import_name(int i) {
    auto entries = rt::runtime_entries();
    std::string name = entries[size_t(i) % entries.size()].name;
    if (size_t(i) >= entries.size()) {
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// Spreads `runs` runs totalling `words` words of one kind over the data block.
void add_runs(std::vector<imagebuild::DataFixup>& out, int runs, int words, bool to_code,
              uint32_t first, uint32_t stride) {
    for (int r = 0; r < runs; ++r) {
        int length = words / runs + (r < words % runs ? 1 : 0);
        for (int w = 0; w < length; ++w)
            out.push_back({first + uint32_t(r) * stride + 4 * uint32_t(w), to_code});
    }
}

imagebuild::ImageBlocks make_image() {
    imagebuild::ImageBlocks b;
    b.code.assign(kCodeSize, 0x90);
    std::vector<imagebuild::ImportChain> imports(kImports);
    uint32_t site = 16;
    uint32_t step = (kCodeSize - 64) / (kSites + kDataReferences);
    std::vector<uint32_t> references;
    for (int s = 0, r = 0; s < kSites || r < kDataReferences;) {
        if (s < kSites) {
            b.code[site - 1] = 0xE8;
            imports[size_t(s) % kImports].sites.push_back(site);
            ++s;
        } else {
            uint32_t offset = (site * 7) % (kDataSize - 8);
            std::memcpy(&b.code[site], &offset, 4);
            references.push_back(site);
            ++r;
        }
        site += step;
    }
    for (int i = 0; i < kImports; ++i)
        imports[size_t(i)].name = import_name(i);
    b.code_fixups = imagebuild::encode_code_fixups(b.code, imports, references);
    b.data.assign(kDataSize, 0);
    std::vector<imagebuild::DataFixup> fixups;
    uint32_t stride = (kDataSize - 4096) / (374 + 175);
    add_runs(fixups, 374, 517, false, 8, stride);
    add_runs(fixups, 175, 181, true, 8 + 374 * stride, stride);
    b.data_fixups = imagebuild::encode_data_fixups(fixups);
    return b;
}

void put_block(FILE* f, const std::vector<uint8_t>& block) {
    uint32_t length = uint32_t(block.size());
    std::fwrite(&length, 4, 1, f);
    std::fwrite(block.data(), 1, block.size(), f);
}

const std::string& image_file() {
    static std::string path = [] {
        rt::install_runtime_modules(); // the entry table the imports are named from
        std::string p = "/tmp/quillmoor-bench-image-" + std::to_string(getpid());
        imagebuild::ImageBlocks b = make_image();
        FILE* f = std::fopen(p.c_str(), "wb");
        put_block(f, b.code);
        put_block(f, b.code_fixups);
        put_block(f, b.data);
        put_block(f, b.data_fixups);
        std::fclose(f);
        std::fprintf(stderr,
                     "image: code %zu, code fix-ups %zu, data %zu, data fix-ups %zu words\n",
                     b.code.size(), b.code_fixups.size(), b.data.size(), b.data_fixups.size() / 2);
        return p;
    }();
    return path;
}

void BM_LoadLinkRelocate(benchmark::State& state) {
    const std::string& path = image_file();
    rt::LibraryCache libraries([](const char*) -> void* { return nullptr; });
    rt::LinkServices services;
    services.find_entry = [](std::string_view name) { return rt::find_runtime_entry(name); };
    services.libraries = &libraries;
    services.library_symbol = [](void*, const char*) -> void* { return nullptr; };
    for (auto _ : state) {
        rt::ImageBlocks blocks;
        std::string message;
        std::vector<rt::DeferredImport> deferred;
        bool ok = rt::read_image_from_program(path, 0, blocks, message) &&
                  rt::link_code(blocks, services, deferred, message) == rt::LinkStatus::linked &&
                  rt::relocate_data(blocks, message);
        if (!ok)
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(blocks.code.bytes);
        rt::free_image_blocks(blocks);
    }
}
BENCHMARK(BM_LoadLinkRelocate)->Unit(benchmark::kMicrosecond);

// Only reading the same bytes into a freshly allocated buffer.
void BM_ReadSameBytes(benchmark::State& state) {
    const std::string& path = image_file();
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        size_t size = size_t(std::ftell(f));
        std::fseek(f, 0, SEEK_SET);
        void* buffer = std::malloc(size);
        benchmark::DoNotOptimize(std::fread(buffer, 1, size, f));
        std::fclose(f);
        std::free(buffer);
    }
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace
