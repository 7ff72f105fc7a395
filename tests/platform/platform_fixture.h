// A headless platform for each test, and small helpers shared by the tests.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("QUILLMOOR_PLATFORM", "headless", 1);
        unsetenv("QUILLMOOR_SCRIPT");
        unsetenv("QUILLMOOR_AUDIO");
        std::string error;
        ASSERT_TRUE(platform::initialize(error)) << error;
    }
    void TearDown() override { platform::shutdown(); }

    // A message log that lives as long as the windows (until TearDown).
    std::vector<uint32_t>& new_log() { return m_logs.emplace_back(); }

    // A top-level window whose procedure records each message kind.
    platform::WindowId make_window(const platform::Rect& r, std::vector<uint32_t>* log = nullptr,
                                   uint32_t styles = platform::style::visible,
                                   platform::WindowId parent = 0, platform::WindowId owner = 0) {
        platform::WindowSpec spec;
        spec.rect = r;
        spec.styles = styles;
        spec.parent = parent;
        spec.owner = owner;
        spec.proc = [log](const platform::Message& m) {
            if (log)
                log->push_back(m.kind);
            return platform::default_window_proc(m);
        };
        std::string error;
        platform::WindowId w = platform::create_window(spec, error);
        EXPECT_NE(w, 0u) << error;
        return w;
    }

    // Dispatches everything that is queued now (no waiting).
    void drain() {
        platform::Message m;
        for (int i = 0; i < 1000 && platform::peek_message(m); ++i) {
            if (m.kind == platform::msg::quit)
                return;
            platform::dispatch_message(m);
        }
    }

  private:
    std::deque<std::vector<uint32_t>> m_logs;
};

// A 32-bit bitmap filled with one colour, and a context on it.
struct Canvas {
    platform::BitmapId bitmap = 0;
    platform::DcId dc = 0;

    Canvas(int32_t w, int32_t h, platform::Color fill = 0xFFFFFF, int32_t bpp = 32) {
        std::string error;
        bitmap = platform::create_bitmap(w, h, bpp, nullptr, 0, error);
        dc = platform::create_bitmap_dc(bitmap);
        platform::fill_rect(dc, {0, 0, w, h}, fill);
    }
    ~Canvas() {
        platform::release_dc(dc);
        platform::destroy_bitmap(bitmap);
    }
    platform::Color at(int32_t x, int32_t y) const {
        platform::Color c = 0xDEADBEEF;
        platform::bitmap_pixel(bitmap, x, y, c);
        return c;
    }
    // The pixels as rows of characters: '.' for `background`, '#' for anything else.
    std::vector<std::string> picture(platform::Color background = 0xFFFFFF) const {
        platform::BitmapInfo info;
        platform::bitmap_info(bitmap, info);
        std::vector<std::string> rows;
        for (int32_t y = 0; y < info.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < info.width; ++x)
                row += at(x, y) == background ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
};
