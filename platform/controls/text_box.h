// A multi-line read-only text box: the text wrapped to the box, a sunken
// border, and a vertical scroll bar (disabled while everything fits). It
// scrolls by whole lines with its bar, the wheel and the keys.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/text_layout.h"

namespace platform::controls {

class TextBox : public Control {
  public:
    TextBox() : Control(Kind::text_box) {}
    void set_text(std::string_view text) override;
    void set_colors(Color text, Color back);
    void set_border(bool border);
    void set_scroll_bar_shown(bool shown);
    // Creates the scroll bar child; called once the window exists.
    void attach_scroll_bar();
    WindowId scroll_bar() const { return m_bar; }
    int32_t first_line() const { return m_first; }
    int32_t line_count() const { return int32_t(m_lines.size()); }
    int32_t visible_lines() const;
    void scroll_to(int32_t first_line);

    static constexpr int32_t bar_width = 16;
    static constexpr int32_t wheel_lines = 3;

  protected:
    void paint(DcId dc, const Rect& client) override;
    void mouse_wheel(int32_t delta) override;
    bool key_down(uint32_t vk, uint32_t mods) override;
    void resized() override;
    int32_t other(const Message& m) override;

  private:
    Rect text_area() const;
    int32_t line_height() const;
    void relayout();
    void sync_bar();
    void on_scroll(uint32_t code, int32_t position);

    std::vector<TextLine> m_lines;
    int32_t m_first = 0;
    Color m_text_color = rgb(0, 0, 0);
    Color m_back = rgb(255, 255, 255);
    bool m_border = true;
    bool m_bar_shown = true;
    WindowId m_bar = 0;
};

} // namespace platform::controls
