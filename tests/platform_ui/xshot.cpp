// xshot: writes the X screen (or a window of it) to a PNG, and optionally
// checks the colour of pixels in it. The end-to-end tests use it in place of
// a screenshot program, which the machines do not have. With --from it reads
// a PNG instead of the screen (no display needed) and only checks.
//
//   xshot OUT.png [--window ID] [--expect X Y RRGGBB [TOLERANCE]]...
//   xshot --from IN.png [--expect X Y RRGGBB [TOLERANCE]]...
//
// Exit status: 0 when every expectation holds, 1 when one does not, 2 on
// any error (no display, bad arguments, cannot write).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A pixel to check, its colour as 0xRRGGBB, and how far each channel may differ from it.
struct Expectation {
    int x = 0, y = 0;
    unsigned rgb = 0;
    int tolerance = 8;
};

bool write_png(const char* path, int w, int h, const std::vector<unsigned char>& rgb) {
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where the structures and the file are released
    // and failure is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<unsigned char*>(&rgb[size_t(y) * w * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A failing fclose is reported, because buffered data may fail to write only at close.
    return std::fclose(f) == 0;
}

// This scales the masked field to 0..255: a mask of 0xF800 gives shift 11 and max 31, so a field
// of 16 becomes 16*255/31 = 131. A zero mask returns 0 at once, since the shift loop would
// otherwise never stop.
int channel(unsigned long pixel, unsigned long mask) {
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
    return int(v * 255 / max);
}

bool read_png(const char* path, int& w, int& h, std::vector<unsigned char>& rgb) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path))
        return false;
    // The format is set after the header is read, so libpng converts any stored format to three
    // bytes a pixel and PNG_IMAGE_SIZE gives width*height*3.
    img.format = PNG_FORMAT_RGB;
    w = int(img.width);
    h = int(img.height);
    rgb.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 asks for rows packed one after another, the layout the checks index.
    return png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr) != 0;
}

// Reads the window (the root when 0) and writes it to `out`. 0, or the exit status.
int grab(Window target, const char* out, int& width, int& height, std::vector<unsigned char>& rgb) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xshot: no display\n");
        return 2;
    }
    // With no --window the whole screen is read.
    if (!target)
        target = DefaultRootWindow(d);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, target, &a)) {
        std::fprintf(stderr, "xshot: no such window\n");
        return 2;
    }
    // The whole window from its origin is read; XGetPixel hides the depth and byte order of the
    // image.
    XImage* img =
        XGetImage(d, target, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) {
        std::fprintf(stderr, "xshot: cannot read the window\n");
        return 2;
    }
    // The same packed RGB layout write_png takes and the checks index.
    rgb.assign(size_t(a.width) * a.height * 3, 0);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char* o = &rgb[(size_t(y) * a.width + x) * 3];
            o[0] = (unsigned char)channel(p, img->red_mask);
            o[1] = (unsigned char)channel(p, img->green_mask);
            o[2] = (unsigned char)channel(p, img->blue_mask);
        }
    }
    XDestroyImage(img);
    XCloseDisplay(d);
    if (!write_png(out, a.width, a.height, rgb)) {
        std::fprintf(stderr, "xshot: cannot write %s\n", out);
        return 2;
    }
    // The size is only passed back once the PNG was written.
    width = a.width;
    height = a.height;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: xshot OUT.png [--window ID] [--expect X Y RRGGBB [TOL]]...\n");
        return 2;
    }
    // --from is recognised only as the first argument; then argv[2] is the file read, otherwise
    // argv[1] is the file written.
    const bool from_file = !std::strcmp(argv[1], "--from");
    if (from_file && argc < 3) {
        std::fprintf(stderr, "xshot: --from needs a file\n");
        return 2;
    }
    const char* out = from_file ? argv[2] : argv[1];
    Window target = 0;
    std::vector<Expectation> expect;
    for (int i = from_file ? 3 : 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
            // Base 0 accepts a window id in decimal, 0x hex or octal.
            target = Window(std::strtoul(argv[++i], nullptr, 0));
        } else if (!std::strcmp(argv[i], "--expect") && i + 3 < argc) {
            Expectation e;
            e.x = std::atoi(argv[i + 1]);
            e.y = std::atoi(argv[i + 2]);
            e.rgb = unsigned(std::strtoul(argv[i + 3], nullptr, 16));
            i += 3;
            // A following value is taken as the tolerance only if it does not begin with '-', so
            // the next option is never consumed.
            if (i + 1 < argc && argv[i + 1][0] != '-')
                e.tolerance = std::atoi(argv[++i]);
            expect.push_back(e);
        } else {
            // An unknown option, or one without all its values, ends the program with status 2
            // before anything is read.
            std::fprintf(stderr, "xshot: bad argument \"%s\"\n", argv[i]);
            return 2;
        }
    }
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    if (from_file) {
        if (!read_png(out, width, height, rgb)) {
            std::fprintf(stderr, "xshot: cannot read %s\n", out);
            return 2;
        }
    } else if (int status = grab(target, out, width, height, rgb)) {
        return status;
    }
    int failed = 0;
    for (const Expectation& e : expect) {
        // A point outside the image counts as a failed expectation (status 1), not as an error.
        if (e.x < 0 || e.y < 0 || e.x >= width || e.y >= height) {
            std::fprintf(stderr, "xshot: %d,%d is outside the %dx%d image\n", e.x, e.y, width,
                         height);
            ++failed;
            continue;
        }
        const unsigned char* p = &rgb[(size_t(e.y) * width + e.x) * 3];
        // 0xC0C0C0, for example, gives 192 for each channel.
        const int want[3] = {int(e.rgb >> 16) & 255, int(e.rgb >> 8) & 255, int(e.rgb) & 255};
        bool ok = true;
        for (int c = 0; c < 3; ++c)
            ok = ok && std::abs(p[c] - want[c]) <= e.tolerance;
        std::printf("xshot: pixel %d,%d is %02x%02x%02x, expected %06x: %s\n", e.x, e.y, p[0], p[1],
                    p[2], e.rgb, ok ? "ok" : "MISMATCH");
        // Every expectation is checked and printed, even after a mismatch.
        failed += ok ? 0 : 1;
    }
    return failed ? 1 : 0;
}
